#pragma once

#include <QWidget>

#include <functional>

class BusyIndicator;
class QLabel;
class QPushButton;

// A tile of "Todays tests": a picture, a title, a subtitle and, while its
// operation runs, a spinner. The desktop tile takes taps on its START button
// only; the mobile tile takes them anywhere, and Tab stops at it for Enter or
// Space to tap it.
class DrillTile final : public QWidget
{
    Q_OBJECT
public:
    enum class Form { Desktop, Mobile };

    DrillTile(Form form, const QString& picture, const QString& title, const QString& subtitle,
              std::function<void()> onTap, QWidget* parent = nullptr);
    ~DrillTile() override;

    void setBusy(bool busy);
    bool isBusy() const { return m_busy; }
    void setPictureSize(int size);
    QPushButton* startButton() const { return m_start; }
    // The tile's action, as a tap on START (desktop) or on the tile (mobile).
    void tap();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    Form m_form;
    QString m_picture;
    std::function<void()> m_onTap;
    QLabel* m_image;
    QPushButton* m_start = nullptr;
    BusyIndicator* m_spinner;
    bool m_busy = false;
};
