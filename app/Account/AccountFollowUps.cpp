#include "AccountFollowUps.h"

#include <QVariantMap>

#include "AllTestListProveder.h"
#include "Constant.h"
#include "GetCartProvider.h"
#include "HomeScreenProvider.h"
#include "LectureProveder.h"
#include "MenueProveder.h"
#include "Navigator.h"
#include "RouteArguments.h"
#include "StateRegistry.h"

namespace AccountFollowUps {

namespace {

template <class Arguments = Routes::NoArguments>
void push(const Routes::Page<Arguments>& route, const Arguments& arguments = {})
{
    if (Navigator* navigator = StateRegistry::instance().navigator())
        navigator->push(route.id(), arguments.toArguments());
}

// A student who chose an exam before signing out keeps it; the home page's
// lectures would otherwise wait for a menu or tab tap or an exam change.
void loadChosenExamLectures()
{
    if (Constant::examId.value_or(0) <= 0)
        return;
    auto& lectures = state<LectureProveder>();
    lectures.loadTodayLecturesData(Constant::examId);
    lectures.loadDemoLecturesData(Constant::examId);
    lectures.loadProgressReport(Constant::examId);
}

void pushMobileShell()
{
    push(Routes::MyBottomBarPage, Routes::TabArguments{0});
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
    push(Routes::LayoutScreen);
    home.loadHomeScreenDetails();
    state<AllTestListProveder>().loadGetExamData();
    loadChosenExamLectures();
}

void openMobileShellAfterSignIn(const QString& message)
{
    auto& home = state<HomeScreenProvider>();
    home.getState();
    home.loadHomeScreenDetails();
    state<AllTestListProveder>().loadGetExamData();
    state<GetCartProvider>().loadCartDetails();
    home.loadNotificationsList();
    loadChosenExamLectures();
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
    loadChosenExamLectures();
    pushMobileShell();
}

} // namespace AccountFollowUps
