#pragma once

// What the readers of JSON texts share about their escapes.
namespace Api {

// The value of a hex digit of a "\u" escape, or -1 for a byte that is not one.
constexpr int hexDigitValue(unsigned char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace Api
