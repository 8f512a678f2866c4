/*
 * Runs Utf16ToUtf8 over a table of UTF-16 inputs, with null and broken surrogates among them, and
 * compares the returned bytes with the expected ones.
 */
#include "Checks.h"
#include "CommandLine.h"

void runTextTests(Checks& checks)
{
    struct Row
    {
        const char* name;
        const wchar_t* text;
        std::string expected;
    };
    // Escapes spell the bytes out: U+00E9 takes two (C3 A9), U+0E01 takes three, and the pair D83D
    // DE00 is the single character U+1F600 in four.
    const Row rows[] = {
        {"no text", nullptr, ""},
        {"empty text", L"", ""},
        {"plain ASCII", L"vantrel", "vantrel"},
        {"a space inside", L"b c", "b c"},
        {"two-byte and three-byte forms", L"\u00e9\u0e01", "\xc3\xa9\xe0\xb8\x81"},
        {"a surrogate pair", L"\xd83d\xde00", "\xf0\x9f\x98\x80"},
        {"an unpaired high surrogate", L"\xd800", ""},
        {"an unpaired low surrogate amid text",
         L"ab\xdc00"
         L"cd",
         ""},
        {"a high surrogate at the end", L"abc\xd83d", ""},
    };
    for (const Row& row : rows)
        checks.equal(Utf16ToUtf8(row.text), row.expected, std::string("Utf16ToUtf8: ") + row.name);
}
