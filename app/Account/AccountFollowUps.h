#pragma once

#include <QString>

// What a sign-in or sign-up starts once the session is stored: the loads the
// first pages need (not waited for) and the shell of the form.
namespace AccountFollowUps {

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
