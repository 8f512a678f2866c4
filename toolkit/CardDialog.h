#pragma once

#include <QColor>
#include <QDialog>
#include <QImage>
#include <QPointer>

// A modal dialog drawn as a rounded card centred over the window it blocks,
// with the live window dimmed behind it: whatever the window repaints while
// the dialog is open (a clock, a message bar, a menu label) shows through.
// A dismissible one closes on the back action (Esc, the mobile back key) and
// on a click beside the card; the others ignore both and close only from
// code, unless they let the back action through (setClosesOnBack).
// When it closes, the control that had the focus before it opened has it
// again. Open it with open() and WA_DeleteOnClose, like any dialog of the app.
class CardDialog : public QDialog
{
    Q_OBJECT
public:
    CardDialog(QWidget* window, bool dismissible);
    ~CardDialog() override;

    // The card's content; the card takes its size from it, never more than
    // the window less the dialog's margins.
    void setCardContent(QWidget* content);
    // The card's width where the window leaves room for it, otherwise the
    // window's width less the margins: its content wraps to that.
    void setCardWidth(int width);
    void setCardColor(const QColor& color);
    void setCardRadius(qreal radius);

    bool isDismissible() const { return m_dismissible; }
    // Whether the back action (Esc, the mobile back key) closes the dialog;
    // by default only a dismissible one does.
    void setClosesOnBack(bool closes) { m_closesOnBack = closes; }
    bool closesOnBack() const { return m_closesOnBack; }
    QWidget* card() const { return m_card; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void coverWindow();
    void fitCard();
    void refreshBackdrop();
    void takeBackdrop();

    QPointer<QWidget> m_window;
    bool m_dismissible;
    bool m_closesOnBack;
    QWidget* m_card;
    // The window's picture, dimmed; drawn over again in place each time it
    // is taken at the same size.
    QImage m_backdrop;
    bool m_refreshQueued = false;
    int m_cardWidth = 0;
};
