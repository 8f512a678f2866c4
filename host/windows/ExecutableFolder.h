#pragma once

#include <string>

// Folder of the running executable, without a trailing backslash.
std::wstring ExecutableFolder();
