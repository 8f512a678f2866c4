#pragma once

#include <QString>

#include <functional>
#include <optional>

// What a sign-in or sign-up starts once the session is stored: the loads the
// first pages need (not waited for) and the shell of the form.
namespace AccountFollowUps {

// The loads and the page switch that the follow-ups start in the state
// objects that own them. The app links them; an unlinked step is left out.
struct Links
{
    // The states for the profile forms, the home data and the notifications.
    std::function<void()> loadStates;
    std::function<void()> loadHomeDetails;
    std::function<void()> loadNotifications;
    // The exam list and the cart.
    std::function<void()> loadExamList;
    std::function<void()> loadCart;
    // The desktop shell's page switch.
    std::function<void(const QString& screenKey)> showScreen;
    // The home page's lectures of a chosen exam.
    std::function<void(std::optional<int> examId)> loadHomeLectures;
    // The profile fields typed at sign-up, into the sign-in record.
    std::function<void(const QString& firstName, const QString& lastName, const QString& email,
                       const QString& mobile)>
        saveTypedProfile;
};
void setLinks(Links links);

// Desktop sign-in and sign-up: states, notifications, the "Home" page, the
// desktop shell, then home data and the exam list.
void openDesktopShell();

// Mobile sign-in: states, home data, exam list, cart, notifications; the
// reply's message; the mobile shell on its first tab.
void openMobileShellAfterSignIn(const QString& message);

// Mobile sign-up: states, home data, the typed profile fields into the sign-in
// record, exam list, notifications; the mobile shell on its first tab.
void openMobileShellAfterSignUp(const QString& firstName, const QString& lastName, const QString& email,
                                const QString& mobile);

} // namespace AccountFollowUps
