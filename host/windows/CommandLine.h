#pragma once

#include <string>
#include <vector>

// The process's arguments after the program name, each as UTF-8; empty when the command line cannot be split.
std::vector<std::string> CollectCommandLineArguments();

// UTF-8 form of a null-terminated UTF-16 text. Null, empty and invalid UTF-16 (an unpaired surrogate) all give
// the empty text, never a text with replacement characters.
std::string Utf16ToUtf8(const wchar_t* text);
