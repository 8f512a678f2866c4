#pragma once

#include <string>

// Collects the outcome of one test mode: every check prints one line, failures also count.
class Checks final
{
public:
    void check(bool ok, const std::string& what);
    void equal(const std::string& actual, const std::string& expected, const std::string& what);
    void equal(long long actual, long long expected, const std::string& what);
    int failures() const { return m_failures; }

private:
    int m_failures = 0;
};
