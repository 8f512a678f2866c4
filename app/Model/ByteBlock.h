#pragma once

#include <cstdint>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#endif

namespace RecordJson {

// 64 of a reply's bytes, and those of them that are one byte or another, one
// bit each (bit i for the byte at i): what the quick passes that follow a
// reply's strings and brackets look at instead of each byte.
class ByteBlock
{
public:
    static constexpr int kSize = 64;

    // bytes: kSize of them.
    explicit ByteBlock(const char* bytes)
#if !(defined(__SSE2__) || defined(_M_X64))
        : m_bytes(bytes)
#endif
    {
#if defined(__SSE2__) || defined(_M_X64)
        for (int i = 0; i < 4; ++i)
            m_chunks[i] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * i));
#endif
    }

    std::uint64_t bits(char c) const
    {
#if defined(__SSE2__) || defined(_M_X64)
        const __m128i wanted = _mm_set1_epi8(c);
        return joined([&](int i) { return _mm_movemask_epi8(_mm_cmpeq_epi8(m_chunks[i], wanted)); });
#else
        std::uint64_t found = 0;
        for (int i = 0; i < kSize; ++i)
            found |= std::uint64_t(m_bytes[i] == c) << i;
        return found;
#endif
    }

    // "{", "}", "[" and "]".
    std::uint64_t brackets() const
    {
#if defined(__SSE2__) || defined(_M_X64)
        // With 0x20 set, "[" is "{" and "]" is "}", and no other byte is either.
        const __m128i lower = _mm_set1_epi8(0x20);
        const __m128i opening = _mm_set1_epi8('{');
        const __m128i closing = _mm_set1_epi8('}');
        return joined([&](int i) {
            const __m128i folded = _mm_or_si128(m_chunks[i], lower);
            return _mm_movemask_epi8(
                _mm_or_si128(_mm_cmpeq_epi8(folded, opening), _mm_cmpeq_epi8(folded, closing)));
        });
#else
        return bits('{') | bits('}') | bits('[') | bits(']');
#endif
    }

private:
#if defined(__SSE2__) || defined(_M_X64)
    __m128i m_chunks[4];

    // Written out rather than as a loop, which the compiler keeps as one
    // (a shift by a register per chunk) in the passes that call it per block.
    template <class Mask> static std::uint64_t joined(Mask mask)
    {
        return std::uint64_t(std::uint16_t(mask(0))) | std::uint64_t(std::uint16_t(mask(1))) << 16 |
               std::uint64_t(std::uint16_t(mask(2))) << 32 | std::uint64_t(std::uint16_t(mask(3))) << 48;
    }
#else
    const char* m_bytes;
#endif
};

// Each bit set where an odd number of bits stand at or below it: of a
// block's unescaped quotes, the bytes from each opening quote up to its
// closing one (left out).
inline std::uint64_t prefixXor(std::uint64_t bits)
{
    bits ^= bits << 1;
    bits ^= bits << 2;
    bits ^= bits << 4;
    bits ^= bits << 8;
    bits ^= bits << 16;
    bits ^= bits << 32;
    return bits;
}

} // namespace RecordJson
