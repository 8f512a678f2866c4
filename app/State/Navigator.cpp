#include "Navigator.h"

#include "Api/RequestLog.h"
#include "Constant.h"
#include "RouteArguments.h"
#include "StateRegistry.h"

Navigator::~Navigator() = default;

void Navigator::closeDialogOf(QObject*) {}

void Navigator::returnToShell()
{
    if (Constant::isDesktop())
        push(Routes::LayoutScreen);
    else
        push(Routes::MyBottomBarPage, Routes::TabArguments{0});
}

void Navigator::openPage(const QString& route, const QVariantMap& arguments)
{
    if (Navigator* navigator = StateRegistry::instance().navigator())
        navigator->push(route, arguments);
    else
        Api::debugLine(QStringLiteral("No navigator for page "), route);
}

void Navigator::openDialog(const QString& name, const QVariantMap& arguments)
{
    if (Navigator* navigator = StateRegistry::instance().navigator())
        navigator->showDialog(name, arguments);
    else
        Api::debugLine(QStringLiteral("No navigator for dialog "), name);
}

Messenger::~Messenger() = default;

void Messenger::show(const QString& text, Style style)
{
    if (Messenger* messenger = StateRegistry::instance().messenger())
        messenger->showMessage(text, style);
}

void Messenger::showKeyed(const QString&, const QString& text, bool, Style style)
{
    showMessage(text, style);
}

void Messenger::withdraw(const QString&) {}

void Messenger::showFor(const QString& key, const QString& text, bool kept, Style style)
{
    if (Messenger* messenger = StateRegistry::instance().messenger())
        messenger->showKeyed(key, text, kept, style);
}

void Messenger::withdrawFor(const QString& key)
{
    if (Messenger* messenger = StateRegistry::instance().messenger())
        messenger->withdraw(key);
}
