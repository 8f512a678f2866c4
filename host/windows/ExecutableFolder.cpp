/*
 * Asks Windows for the executable's full path and cuts it at the last separator; a failed query
 * gives an empty text.
 */
#include "ExecutableFolder.h"

#include <windows.h>

std::wstring ExecutableFolder()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            return {};
        // A truncated path reports the full buffer size, so only a smaller length is complete. The
        // buffer then grows from 260 to 520 characters and so on.
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        // Truncated: long paths exceed MAX_PATH.
        path.resize(path.size() * 2);
    }
    const size_t separator = path.find_last_of(L"\\/");
    return separator == std::wstring::npos ? std::wstring() : path.substr(0, separator);
}
