#pragma once

#include <QFuture>
#include <QString>

#include "State/ChangeNotifier.h"

class IdentityChecks;

// The checks the shell runs at start: whether the student is blocked, whether
// the identity is verified (the profile dialog opens when not), and whether
// the app needs an update (one "New Update" dialog at a time).
class StartupChecks final : public ChangeNotifier
{
    Q_OBJECT
public:
    explicit StartupChecks(IdentityChecks& identity);
    ~StartupChecks() override;

    QFuture<void> blockStudent(QObject* context = nullptr);
    QFuture<void> checkAadhaarVerification(QObject* context = nullptr);
    void showProfileStepperDialog(QObject* context = nullptr);
    QFuture<void> updateDetails(QObject* context = nullptr);
    // The "New Update" dialog calls this when it closes, so a later check may show it again.
    void updateDialogClosed();
    // Opens a link from the service outside the app; only http and https links.
    static bool launchURL(const QString& link);
    // True while an update check runs.
    bool isChecking() const { return m_updateChecks > 0; }

private:
    void showAlertDialog();

    IdentityChecks& m_identity;
    int m_updateChecks = 0;
    bool m_updateDialogOpen = false;
};
