#include "AppInfo.h"

#include <QStringList>

namespace AppInfo {

AppVersion splitProductVersion(const QString& productVersion)
{
    const QStringList pieces = productVersion.split(QLatin1Char('+'));
    AppVersion result;
    result.version = pieces.value(0);
    result.buildNumber = pieces.value(1);
    return result;
}

QString productVersion()
{
    return QStringLiteral(VANTREL_PRODUCT_VERSION);
}

AppVersion current()
{
    return splitProductVersion(productVersion());
}

} // namespace AppInfo
