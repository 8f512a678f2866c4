#pragma once

#include <string>
#include <utility>
#include <vector>

namespace devserver {

using FieldList = std::vector<std::pair<std::string, std::string>>;

// Parses a multipart/form-data body into its text fields, in order. False
// when the body does not follow the format.
bool parseMultipart(const std::string& body, const std::string& boundary, FieldList& fields);

// The boundary parameter of a content-type header value, empty when absent.
std::string boundaryOf(const std::string& contentType);

} // namespace devserver
