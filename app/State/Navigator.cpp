#include "Navigator.h"

namespace {
Navigator* s_navigator = nullptr;
Messenger* s_messenger = nullptr;
} // namespace

Navigator::~Navigator() = default;

void Navigator::closeDialogOf(QObject*) {}

Navigator* Navigator::instance()
{
    return s_navigator;
}

void Navigator::setInstance(Navigator* navigator)
{
    s_navigator = navigator;
}

Messenger::~Messenger() = default;

Messenger* Messenger::instance()
{
    return s_messenger;
}

void Messenger::setInstance(Messenger* messenger)
{
    s_messenger = messenger;
}

void Messenger::show(const QString& text, Style style)
{
    if (s_messenger)
        s_messenger->showMessage(text, style);
}

void Messenger::showKeyed(const QString&, const QString& text, bool, Style style)
{
    showMessage(text, style);
}

void Messenger::withdraw(const QString&) {}

void Messenger::showFor(const QString& key, const QString& text, bool kept, Style style)
{
    if (s_messenger)
        s_messenger->showKeyed(key, text, kept, style);
}

void Messenger::withdrawFor(const QString& key)
{
    if (s_messenger)
        s_messenger->withdraw(key);
}
