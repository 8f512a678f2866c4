#pragma once

#include <QString>

namespace LinkLauncher {

// Asks the URL-launching plug-in to open the link in the system's handler.
// False when no handler takes it.
bool launch(const QString& url);

} // namespace LinkLauncher
