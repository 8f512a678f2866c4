/*
 * Cuts a multipart body into name and value pairs with plain string searches. The caller gets the
 * boundary from boundaryOf() and passes it to parseMultipart(), which steps from delimiter to
 * delimiter. Fields read before a format error stay in the list.
 */
#include "Multipart.h"

#include <algorithm>
#include <cctype>

namespace devserver {

std::string boundaryOf(const std::string& contentType)
{
    const std::string key = "boundary=";
    const auto at = contentType.find(key);
    if (at == std::string::npos)
        return {};
    std::string boundary = contentType.substr(at + key.size());
    const auto end = boundary.find(';');
    if (end != std::string::npos)
        boundary.resize(end);
    if (boundary.size() >= 2 && boundary.front() == '"' && boundary.back() == '"')
        boundary = boundary.substr(1, boundary.size() - 2);
    return boundary;
}

bool parseMultipart(const std::string& body, const std::string& boundary, FieldList& fields)
{
    if (boundary.empty())
        return false;
    const std::string delimiter = "--" + boundary;
    std::size_t pos = body.find(delimiter);
    // The body must begin with the delimiter; text before it is refused.
    if (pos != 0)
        return false;
    while (true) {
        pos += delimiter.size();
        // Two dashes after the delimiter mark the end, and anything behind them is ignored. pos is
        // at most the body's size here, so compare() does not throw.
        if (body.compare(pos, 2, "--") == 0)
            return true;
        if (body.compare(pos, 2, "\r\n") != 0)
            return false;
        pos += 2;
        const auto headersEnd = body.find("\r\n\r\n", pos);
        if (headersEnd == std::string::npos)
            return false;
        const std::string headers = body.substr(pos, headersEnd - pos);
        // Lowering keeps the length, so a position found in the copy also fits headers, from which
        // the name is taken in its own case.
        std::string lower = headers;
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
        const auto nameAt = lower.find("name=\"");
        if (nameAt == std::string::npos)
            return false;
        const auto nameEnd = headers.find('"', nameAt + 6);
        if (nameEnd == std::string::npos)
            return false;
        const std::string name = headers.substr(nameAt + 6, nameEnd - nameAt - 6);
        const auto valueStart = headersEnd + 4;
        // The CRLF before a delimiter belongs to the delimiter, not to the value. An empty value
        // finds it right at valueStart and gets length 0.
        const auto next = body.find("\r\n" + delimiter, valueStart);
        if (next == std::string::npos)
            return false;
        fields.emplace_back(name, body.substr(valueStart, next - valueStart));
        // Skips that CRLF, so that pos is at the delimiter as the loop expects.
        pos = next + 2;
    }
}

} // namespace devserver
