// The app's entry routine, run by the engine when the host starts it.

#include <QCoreApplication>

#include "AppInfo.h"
#include "AppStates.h"
#include "Constant.h"
#include "MyApp.h"
#include "PlayerRuntime.h"
#include "PushSetup.h"
#include "Settings.h"
#include "StateRegistry.h"
#include "engine_app.h"

extern "C" __attribute__((visibility("default"))) void vantrel_main()
{
    // The command-line arguments the host hands over are not used.
    Settings::load(QCoreApplication::applicationDirPath() + QStringLiteral("/data/settings.json"));

    const AppVersion version = AppInfo::current();
    Constant::appVersion = version.version;
    Constant::buildNumber = version.buildNumber;

    initializeFirebaseIfNeeded();
    PlayerRuntime::ensureInitialized();
    registerAppStates(StateRegistry::instance());

    engine::runApp(new MyApp);
}
