#include "PushSetup.h"

#include "Api/RequestLog.h"
#include "Constant.h"
#include "DeviceInfo.h"

void initializeFirebaseIfNeeded()
{
    Constant::deviceId = DeviceInfo::deviceId();
    Api::debugLine(QStringLiteral("Push messaging is skipped on "), Constant::platformName);
    Constant::deviceToken = QString();
    Api::debugLine(QStringLiteral("pushToken: "), Constant::deviceToken);
}
