#pragma once

#include <string>

namespace devserver {

struct Request;

// Reading a request head as it came off the wire.
namespace http {

// text with ASCII letters in lower case.
std::string lower(std::string text);
// text without leading and trailing blanks and tabs.
std::string trimmed(const std::string& text);
// Splits a raw request head into method, target, version and header lines,
// keeping names and values as sent (and a lower-cased copy of the names).
void parseHead(const std::string& head, Request& request);

} // namespace http
} // namespace devserver
