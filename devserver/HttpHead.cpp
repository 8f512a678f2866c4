/*
 * Turns the raw text of a request head into the fields of a Request. parseHead() walks the lines
 * up to the first empty one, splits the first at its spaces and the others at their colon, then
 * derives the lower-cased header copies from the raw list.
 */
#include "HttpHead.h"

#include <algorithm>
#include <cctype>

#include "Service.h"

namespace devserver::http {

std::string lower(std::string text)
{
    // The parameter is unsigned char because std::tolower() is undefined for negative values,
    // which a plain char may hold.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

void parseHead(const std::string& head, Request& request)
{
    std::size_t pos = 0;
    bool first = true;
    while (pos < head.size()) {
        const auto end = head.find("\r\n", pos);
        if (end == std::string::npos || end == pos)
            break;
        const std::string line = head.substr(pos, end - pos);
        pos = end + 2;
        if (first) {
            first = false;
            const auto a = line.find(' ');
            // The outer spaces bound the target, so "GET /a b HTTP/1.1" gives "/a b". With a
            // single space a equals b and the three fields stay as they were.
            const auto b = line.rfind(' ');
            if (a != std::string::npos && b != a) {
                request.method = line.substr(0, a);
                request.target = line.substr(a + 1, b - a - 1);
                request.version = line.substr(b + 1);
            }
            continue;
        }
        // Only the first colon splits: "Host: localhost:8080" gives "Host" and "localhost:8080".
        const auto colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        request.rawHeaders.emplace_back(line.substr(0, colon), trimmed(line.substr(colon + 1)));
    }
    for (const auto& [name, value] : request.rawHeaders) {
        request.headerList.emplace_back(lower(name), value);
        request.headers.emplace(lower(name), value);
    }
}

} // namespace devserver::http
