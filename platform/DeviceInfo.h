#pragma once

#include <QString>

namespace DeviceInfo {

// The machine's identifier, empty when the system keeps none.
QString deviceId();

} // namespace DeviceInfo
