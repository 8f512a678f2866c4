#pragma once

#include <QFuture>

#include <functional>

// The one way out of an account, for every path that ends a student's
// session: the account pages' "Logout", the blocked account's "Logout" and a
// deleted account. Besides the stored sign-in it forgets everything of the
// student held in memory, so the next student on this machine sees nothing of
// the last one.
namespace SignOut {

enum class Reason {
    Logout,         // the account pages
    BlockedAccount, // "Logout" of "Access Blocked"
    AccountDeleted, // after a confirmed deletion
};

// Pauses the lecture player (desktop form), clears the preferences store and
// both secrets of the credential store, forgets the student in memory and
// pushes the sign-in page of the form over the current pages. The future
// finishes once the credential store has removed the secrets.
QFuture<void> signOut(Reason reason);

// The in-memory half of signOut: the student's session values and every
// state object created so far (each joins the reset through the registry),
// and replies still under way are dropped when they arrive.
void forgetStudent();

// What the state objects stop before a student leaves on the desktop form
// (the lecture player, the side menu's test type), set where the state
// objects are tied together; the one set last holds.
void setLeavingStep(std::function<void(Reason)> step);

// Whatever keeps something of the signed-in student beyond the state objects
// (the mobile shell's shared tab pages) registers what to forget; hooks run
// in registration order on every sign-out.
void addForgetHook(std::function<void()> hook);

} // namespace SignOut
