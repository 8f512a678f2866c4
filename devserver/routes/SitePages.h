#pragma once

#include <optional>
#include <string>

namespace devserver {

// The small HTML page behind one of the service's links ("/site",
// "/site/faq", "/site/privacy", "/site/chat", a social link, "/site/download");
// nothing for a page the service does not have.
std::optional<std::string> sitePage(const std::string& path);

// The page that answers a path under /site the service does not have.
std::string siteNotFoundPage();

} // namespace devserver
