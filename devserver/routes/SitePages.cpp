#include "SitePages.h"

#include <map>

namespace devserver {

namespace {

std::string page(const std::string& title, const std::string& text)
{
    return "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>Vantrel Student - " + title +
           "</title></head>\n<body style=\"font-family: sans-serif; margin: 40px; color: #233668\">\n<h1>" +
           title + "</h1>\n<p>" + text + "</p>\n<p><a href=\"/site\">Vantrel Student</a></p>\n</body></html>\n";
}

} // namespace

std::optional<std::string> sitePage(const std::string& path)
{
    static const std::map<std::string, std::pair<std::string, std::string>> pages{
        {"", {"Home", "Exam preparation for management entrance exams: mocks, lectures, drills and analyses."}},
        {"faq", {"FAQ", "Answers to the questions students ask most: tests, lectures, payments and accounts."}},
        {"privacy", {"Privacy Policy", "What the service keeps about a student, why, and for how long."}},
        {"chat", {"Chat with us", "A counsellor answers here during office hours."}},
        {"download", {"Download", "The latest version of the app for this computer."}},
        {"facebook", {"Facebook", "Vantrel Student on Facebook."}},
        {"instagram", {"Instagram", "Vantrel Student on Instagram."}},
        {"youtube", {"YouTube", "Free lessons and exam strategy videos."}},
        {"telegram", {"Telegram", "Daily questions and announcements."}},
        {"linkedin", {"LinkedIn", "Vantrel Student on LinkedIn."}},
        {"twitter", {"Twitter", "News about mocks and results."}},
    };
    std::string name = path;
    while (!name.empty() && name.front() == '/')
        name.erase(0, 1);
    while (!name.empty() && name.back() == '/')
        name.pop_back();
    const auto it = pages.find(name);
    if (it == pages.end())
        return std::nullopt;
    return page(it->second.first, it->second.second);
}

std::string siteNotFoundPage()
{
    return page("Page not found", "The service has no page at this address.");
}

} // namespace devserver
