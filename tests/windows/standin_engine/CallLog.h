#pragma once

#include <string>

// Appends one line to the file named by VANTREL_STANDIN_LOG (nothing when it is not set).
void logCall(const std::string& line);

// An environment variable as UTF-8; empty when unset. Read each time, so tests may change it mid-run.
std::string environmentText(const wchar_t* name);

std::string toUtf8(const wchar_t* text);
