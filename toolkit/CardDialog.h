#pragma once

#include <QColor>
#include <QDialog>
#include <QPixmap>
#include <QPointer>

// A modal dialog drawn as a rounded card centred over the window it blocks,
// with the window dimmed behind it. A dismissible one closes on Esc and on a
// click beside the card; the others ignore both and close only from code.
// Open it with open() and WA_DeleteOnClose, like any dialog of the app.
class CardDialog : public QDialog
{
    Q_OBJECT
public:
    CardDialog(QWidget* window, bool dismissible);
    ~CardDialog() override;

    // The card's content; the card takes its size from it.
    void setCardContent(QWidget* content);
    void setCardColor(const QColor& color);
    void setCardRadius(qreal radius);

    bool isDismissible() const { return m_dismissible; }
    QWidget* card() const { return m_card; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void coverWindow();

    QPointer<QWidget> m_window;
    bool m_dismissible;
    QWidget* m_card;
    QPixmap m_backdrop;
};
