#pragma once

#include <QObject>

#include "MessageBar.h"
#include "State/Navigator.h"
#include "State/StateRegistry.h"

class QWidget;

// The Messenger that operations use: the message bar over the app's root.
// Installs itself as StateRegistry::instance().messenger() and clears that when it goes.
class AppMessenger final : public QObject, public Messenger
{
    Q_OBJECT
public:
    explicit AppMessenger(QWidget* root);
    ~AppMessenger() override;

    void showMessage(const QString& text, Style style = Style::Info) override;
    void showKeyed(const QString& key, const QString& text, bool kept, Style style = Style::Info) override;
    void withdraw(const QString& key) override;

    MessageBar* bar() const { return m_bar; }

private:
    MessageBar* m_bar;
};
