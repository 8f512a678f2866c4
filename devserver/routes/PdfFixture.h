#pragma once

#include <string>
#include <vector>

namespace devserver {

// A small PDF whose pages carry real text (Helvetica), so a viewer can draw
// and search it: title on top of every page, then the page's lines.
std::string textPdf(const std::string& title, const std::vector<std::vector<std::string>>& pages);

} // namespace devserver
