/*
 * Passes messages to one message bar built on the root widget, translating the style on the way.
 * Construction puts this object into the registry's messenger slot, and each show call makes sure
 * of the fonts first.
 */
#include "AppMessenger.h"

#include <QWidget>

#include "State/StateRegistry.h"
#include "engine_app.h"

namespace {

MessageBar::Style barStyle(Messenger::Style style)
{
    switch (style) {
    case Messenger::Style::Success:
        return MessageBar::Style::Success;
    case Messenger::Style::Failure:
        return MessageBar::Style::Failure;
    case Messenger::Style::Plain:
        return MessageBar::Style::Plain;
    case Messenger::Style::Slate:
        return MessageBar::Style::Slate;
    case Messenger::Style::Info:
        break;
    }
    return MessageBar::Style::Info;
}

} // namespace

AppMessenger::AppMessenger(QWidget* root) : QObject(root), m_bar(new MessageBar(root))
{
    StateRegistry::instance().setMessenger(this);
}

AppMessenger::~AppMessenger()
{
    // Another messenger may have taken the slot since; clearing it regardless would unhook that
    // one.
    if (StateRegistry::instance().messenger() == this)
        StateRegistry::instance().setMessenger(nullptr);
}

void AppMessenger::showMessage(const QString& text, Style style)
{
    engine::ensureFonts();
    m_bar->show(text, barStyle(style));
}

void AppMessenger::showKeyed(const QString& key, const QString& text, bool kept, Style style)
{
    engine::ensureFonts();
    // The key passed here is the one withdraw() must be given to take a kept message down.
    m_bar->show(text, barStyle(style), kept ? MessageBar::kUntilWithdrawn : MessageBar::kDefaultDuration, key);
}

void AppMessenger::withdraw(const QString& key)
{
    m_bar->withdraw(key);
}
