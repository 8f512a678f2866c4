#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

// Reports the width of the window a widget sits in: when the widget is shown
// or moved to another window, and whenever that window is resized. The steps
// of the profile dialog size their fields from the whole window's width,
// not from the width of the dialog box.
class WindowWidthWatch final : public QObject
{
    Q_OBJECT
public:
    WindowWidthWatch(QWidget* widget, std::function<void(int)> onWidth);
    ~WindowWidthWatch() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rewatch();

    QWidget* m_widget;
    std::function<void(int)> m_onWidth;
    QPointer<QWidget> m_window;
};
