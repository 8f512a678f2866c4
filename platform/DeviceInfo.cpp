#include "DeviceInfo.h"

#include <QFile>

namespace DeviceInfo {

QString deviceId()
{
    for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        QFile file(QString::fromLatin1(path));
        if (file.open(QIODevice::ReadOnly))
            return QString::fromLatin1(file.readAll()).trimmed();
    }
    return {};
}

} // namespace DeviceInfo
