// The app's entry routine, run by the engine when the host starts it.

#include <QCoreApplication>

#include <cstdio>

#include "AppInfo.h"
#include "AppRoutes.h"
#include "Constant.h"
#include "Kit/AppStyle.h"
#include "PickerWheelGuard.h"
#include "PlayerRuntime.h"
#include "Session/Settings.h"
#include "Wiring/AppStates.h"
#include "engine_app.h"
#include "firebase/PushSetup.h"

extern "C" __attribute__((visibility("default"))) void vantrel_main()
{
    // The command-line arguments the host hands over are not used.
    const QStringList refusals =
        Settings::load(QCoreApplication::applicationDirPath() + QStringLiteral("/data/settings.json"));
    if (!refusals.isEmpty()) {
        // The app never talks to an address the installation did not allow:
        // it says why and ends with exit code 1 before anything is sent.
        for (const QString& refusal : refusals)
            std::fprintf(stderr, "%s\n", qPrintable(refusal));
        std::fflush(stderr);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
        return;
    }

    const AppVersion version = AppInfo::current();
    Constant::appVersion = version.version;
    Constant::buildNumber = version.buildNumber;

    initializeFirebaseIfNeeded();
    PlayerRuntime::ensureInitialized();
    setUpAppStates();
    PickerWheelGuard::install();
    AppStyle::install();

    engine::runApp(newAppRoot());
}
