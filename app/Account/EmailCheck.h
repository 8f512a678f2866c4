#pragma once

#include <QString>

// The two address checks of the account forms. They differ on purpose: the
// desktop forms take address literals and limit lengths, the mobile forms
// take a single-letter top label.
namespace EmailCheck {

// Syntactic check: under 255 characters, a local part of at most 64 (dot-atoms
// or one quoted string), "@", then a bracketed IPv4/IPv6 literal or a domain of
// two or more labels whose last is at least two characters and ends in no digit.
bool isValidDesktop(const QString& address);

// The mobile pattern, matched against the whole text without regard to case.
bool isValidMobile(const QString& address);

} // namespace EmailCheck
