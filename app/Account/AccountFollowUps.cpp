#include "AccountFollowUps.h"

#include <QVariantMap>

#include "AllTestListProveder.h"
#include "GetCartProvider.h"
#include "HomeScreenProvider.h"
#include "MenueProveder.h"
#include "Navigator.h"
#include "StateRegistry.h"

namespace AccountFollowUps {

namespace {

void push(const QString& route, const QVariantMap& arguments = {})
{
    if (Navigator* navigator = Navigator::instance())
        navigator->push(route, arguments);
}

void pushMobileShell()
{
    push(QStringLiteral("MyBottomBarPage"), {{QStringLiteral("index"), 0}});
}

} // namespace

// None of the loads is waited for: the shell opens while they run and each
// reports through its own state.
void openDesktopShell()
{
    auto& home = state<HomeScreenProvider>();
    home.getState();
    home.loadNotificationsList();
    state<MenueProveder>().updateScreen(QStringLiteral("Home"));
    push(QStringLiteral("LayoutScreen"));
    home.loadHomeScreenDetails();
    state<AllTestListProveder>().loadGetExamData();
}

void openMobileShellAfterSignIn(const QString& message)
{
    auto& home = state<HomeScreenProvider>();
    home.getState();
    home.loadHomeScreenDetails();
    state<AllTestListProveder>().loadGetExamData();
    state<GetCartProvider>().loadCartDetails();
    home.loadNotificationsList();
    if (!message.isEmpty())
        Messenger::show(message);
    pushMobileShell();
}

void openMobileShellAfterSignUp(const QString& firstName, const QString& lastName, const QString& email,
                                const QString& mobile)
{
    auto& home = state<HomeScreenProvider>();
    home.getState();
    home.loadHomeScreenDetails();
    // An empty WhatsApp number leaves the stored one as it is.
    home.addUserDeatilsData(firstName, lastName, email, mobile, QString());
    state<AllTestListProveder>().loadGetExamData();
    home.loadNotificationsList();
    pushMobileShell();
}

} // namespace AccountFollowUps
