/*
 * Splits the process command line with the Windows shell rules and converts each argument from
 * UTF-16 to UTF-8.
 */
#include "CommandLine.h"

#include <windows.h>

#include <shellapi.h>

std::vector<std::string> CollectCommandLineArguments()
{
    // The process command line, not the entry's parameter: both give the same text, this one also the count.
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (arguments == nullptr)
        return {};

    std::vector<std::string> list;
    // Starts at 1 to skip the program name: app.exe a "b c" has count 3 and gives "a" and "b c".
    // An argument that cannot be converted stays in the list as an empty entry, so later ones keep
    // their positions.
    for (int i = 1; i < count; ++i)
        list.push_back(Utf16ToUtf8(arguments[i]));
    LocalFree(arguments);
    return list;
}

std::string Utf16ToUtf8(const wchar_t* text)
{
    if (text == nullptr)
        return {};

    // The length -1 makes the result include the terminator: "é" gives 3, so length is 2. Invalid
    // UTF-16 gives 0.
    const int size = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, -1, nullptr, 0, nullptr, nullptr);
    if (size == 0)
        return {};
    const int length = size - 1;
    if (length == 0)
        return {};

    std::string converted(static_cast<size_t>(length), '\0');
    // Passing wcslen leaves the terminator out, so the output fits the length bytes exactly.
    const int written = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, static_cast<int>(wcslen(text)),
                                            converted.data(), length, nullptr, nullptr);
    if (written == 0)
        return {};
    return converted;
}
