#pragma once

#include <QString>

// Version and build number of the running program.
struct AppVersion
{
    QString version;
    QString buildNumber;
};

namespace AppInfo {

// "2.0.8+16" gives "2.0.8" and "16"; a missing piece is empty text.
AppVersion splitProductVersion(const QString& productVersion);

// The product version the program was built with ("version+build").
QString productVersion();

AppVersion current();

} // namespace AppInfo
