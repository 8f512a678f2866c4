#include "DataLibrary.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <dlfcn.h>

QString dataLibraryPath(const char* environmentVariable, const char* fileName)
{
    const QString configured = qEnvironmentVariable(environmentVariable);
    if (!configured.isEmpty())
        return configured;
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&dataLibraryPath), &info) && info.dli_fname) {
        const QString beside = QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath() +
                               QLatin1Char('/') + QLatin1String(fileName);
        if (QFileInfo::exists(beside))
            return beside;
    }
    return QCoreApplication::applicationDirPath() + QStringLiteral("/data/") + QLatin1String(fileName);
}
