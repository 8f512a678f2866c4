/*
 * Prints and counts check outcomes; both equal overloads go through check and add the actual and
 * expected values to the text only on a mismatch.
 */
#include "Checks.h"

#include <cstdio>

void Checks::check(bool ok, const std::string& what)
{
    std::printf("%s %s\n", ok ? "ok  " : "FAIL", what.c_str());
    // Flushing each line keeps it even if the process crashes later.
    std::fflush(stdout);
    if (!ok)
        ++m_failures;
}

void Checks::equal(const std::string& actual, const std::string& expected, const std::string& what)
{
    if (actual == expected)
        check(true, what);
    else
        check(false, what + ": got \"" + actual + "\", expected \"" + expected + "\"");
}

void Checks::equal(long long actual, long long expected, const std::string& what)
{
    if (actual == expected)
        check(true, what);
    else
        check(false, what + ": got " + std::to_string(actual) + ", expected " + std::to_string(expected));
}
