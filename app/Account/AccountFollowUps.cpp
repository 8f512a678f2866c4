#include "AccountFollowUps.h"

#include <QVariantMap>

#include "Constant.h"
#include "State/Navigator.h"
#include "State/RouteArguments.h"
#include "State/StateRegistry.h"

namespace AccountFollowUps {

namespace {

Links& installedLinks()
{
    static Links links;
    return links;
}

template <class Link, class... Args> void callLink(const Link& link, Args&&... args)
{
    if (link)
        link(std::forward<Args>(args)...);
}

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
    callLink(installedLinks().loadHomeLectures, Constant::examId);
}

void pushMobileShell()
{
    push(Routes::MyBottomBarPage, Routes::TabArguments{0});
}

} // namespace

void setLinks(Links links)
{
    installedLinks() = std::move(links);
}

// None of the loads is waited for: the shell opens while they run and each
// reports through its own state.
void openDesktopShell()
{
    const Links& links = installedLinks();
    callLink(links.loadStates);
    callLink(links.loadNotifications);
    callLink(links.showScreen, QStringLiteral("Home"));
    push(Routes::LayoutScreen);
    callLink(links.loadHomeDetails);
    callLink(links.loadExamList);
    loadChosenExamLectures();
}

void openMobileShellAfterSignIn(const QString& message)
{
    const Links& links = installedLinks();
    callLink(links.loadStates);
    callLink(links.loadHomeDetails);
    callLink(links.loadExamList);
    callLink(links.loadCart);
    callLink(links.loadNotifications);
    loadChosenExamLectures();
    if (!message.isEmpty())
        Messenger::show(message);
    pushMobileShell();
}

void openMobileShellAfterSignUp(const QString& firstName, const QString& lastName, const QString& email,
                                const QString& mobile)
{
    const Links& links = installedLinks();
    callLink(links.loadStates);
    callLink(links.loadHomeDetails);
    callLink(links.saveTypedProfile, firstName, lastName, email, mobile);
    callLink(links.loadExamList);
    callLink(links.loadNotifications);
    loadChosenExamLectures();
    pushMobileShell();
}

} // namespace AccountFollowUps
