#pragma once

#include <QString>
#include <QStringList>

// Loads the installation's settings into Constant: a JSON file in the bundle
// ("data/settings.json"), then environment variables over it.
namespace Settings {

// Reads the file (missing keys keep the built-in defaults) and the environment.
// A base address that is refused is left empty; the result says, one line
// each, which address was refused and why (empty when all are accepted).
QStringList load(const QString& settingsFile);

// A base address must be https, unless it points at this machine.
bool isAcceptableBaseAddress(const QString& address);

} // namespace Settings
