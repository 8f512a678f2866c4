#pragma once

#include <QString>

// Loads the installation's settings into Constant: a JSON file in the bundle
// ("data/settings.json"), then environment variables over it.
namespace Settings {

// Reads the file (missing keys keep the built-in defaults) and the environment.
void load(const QString& settingsFile);

// A base address must be https, unless it points at this machine.
bool isAcceptableBaseAddress(const QString& address);

} // namespace Settings
