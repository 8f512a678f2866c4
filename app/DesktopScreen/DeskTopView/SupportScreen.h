#pragma once

#include <QFuture>
#include <QWidget>

class MenueProveder;

// The desktop help and support page ("Contact Us"), shown by the desktop
// shell for the screen key "support": a header with a round back button and,
// in a white card, the service's contact entries.
class SupportScreen final : public QWidget
{
    Q_OBJECT
public:
    explicit SupportScreen(MenueProveder& menu, QWidget* parent = nullptr);
    ~SupportScreen() override;

    // Writes the link to the debug output and hands it to the safe link opener.
    static QFuture<void> launchURL(const QString& link);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void back();

    MenueProveder& m_menu;
};
