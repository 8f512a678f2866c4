#pragma once

#include <QFuture>
#include <QString>

#include <chrono>
#include <functional>

#include "State/ChangeNotifier.h"

class IdentityChecks;

// The checks the shell runs at start: whether the student is blocked, whether
// the identity is verified (the profile dialog opens when not), and whether
// the app needs an update (one "New Update" dialog at a time). None of them
// holds a page: they run beside it and open a dialog when one is due.
class StartupChecks final : public ChangeNotifier
{
    Q_OBJECT
public:
    // A blocked-account or identity check that got no answer (no connection,
    // a time-out, an error or a reply that cannot be read) is asked again on a
    // later visit to Home, but not sooner than this after it failed.
    static constexpr std::chrono::seconds kUnansweredRetrySpacing{60};

    explicit StartupChecks(IdentityChecks& identity);
    ~StartupChecks() override;

    // A visit to Home: asks the blocked-account check when this session has
    // not asked it yet, or either check whose last try got no answer
    // kUnansweredRetrySpacing ago or longer. A check that got an answer, or
    // that is still on its way, is not asked again; nothing is said either way.
    void askDueChecks(QObject* context = nullptr);
    QFuture<void> blockStudent(QObject* context = nullptr);
    QFuture<void> checkAadhaarVerification(QObject* context = nullptr);
    void showProfileStepperDialog(QObject* context = nullptr);
    QFuture<void> updateDetails(QObject* context = nullptr);
    // The "New Update" dialog calls this when it closes, so a later check may show it again.
    void updateDialogClosed();
    // Opens a link from the service outside the app; only http and https links.
    static bool launchURL(const QString& link);
    // True while an update check of this session runs.
    bool isChecking() const { return m_updateChecks > 0; }

    // Sign-out: the answers and the checks under way are forgotten; replies to
    // checks sent before it change nothing. No notification.
    void reset();

private:
    enum class Stage { NotAsked, Asking, Answered, Unanswered };
    struct Check
    {
        Stage stage = Stage::NotAsked;
        qint64 failedAtMs = 0; // when the last try ended without an answer
    };
    static bool retryDue(const Check& check);
    // Marks check asked and returns what its operation runs last: a try that
    // did not record an answer ends unanswered (only within its own session).
    std::function<void()> ending(Check& check, std::function<void()> then);
    void showAlertDialog();

    IdentityChecks& m_identity;
    // Bumped at sign-out: replies to checks sent before it are the last student's.
    quint64 m_generation = 0;
    Check m_blockCheck;
    Check m_identityCheck;
    int m_updateChecks = 0;
    bool m_updateDialogOpen = false;
};
