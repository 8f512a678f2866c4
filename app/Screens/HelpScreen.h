#pragma once

#include <QFuture>
#include <QWidget>

class Navigator;

// The mobile help and support page ("Contact Us"): an app bar with a back
// arrow over the service's contact entries.
class HelpScreen final : public QWidget
{
    Q_OBJECT
public:
    explicit HelpScreen(Navigator* navigator, QWidget* parent = nullptr);
    ~HelpScreen() override;

    // Writes the link to the debug output and hands it to the safe link opener.
    static QFuture<void> launchURL(const QString& link);
};
