#include "PngFixture.h"

#include <array>
#include <cmath>
#include <vector>

namespace devserver {

namespace {

std::uint32_t crc32(const std::string& data)
{
    static const auto table = [] {
        std::array<std::uint32_t, 256> values{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            values[n] = c;
        }
        return values;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char byte : data)
        crc = table[(crc ^ byte) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

void put32(std::string& out, std::uint32_t value)
{
    out += char(value >> 24);
    out += char(value >> 16);
    out += char(value >> 8);
    out += char(value);
}

void chunk(std::string& out, const char* type, const std::string& data)
{
    put32(out, std::uint32_t(data.size()));
    std::string body(type, 4);
    body += data;
    out += body;
    put32(out, crc32(body));
}

// A zlib stream of stored (uncompressed) blocks.
std::string zlibStored(const std::string& raw)
{
    std::string out("\x78\x01", 2);
    std::size_t at = 0;
    do {
        const std::size_t length = std::min<std::size_t>(65535, raw.size() - at);
        const bool last = at + length == raw.size();
        out += char(last ? 1 : 0);
        out += char(length & 0xFF);
        out += char(length >> 8);
        out += char(~length & 0xFF);
        out += char((~length >> 8) & 0xFF);
        out.append(raw, at, length);
        at += length;
    } while (at < raw.size());
    std::uint32_t a = 1, b = 0;
    for (unsigned char byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    put32(out, (b << 16) | a);
    return out;
}

int channel(std::uint32_t rgb, int shift)
{
    return int((rgb >> shift) & 0xFF);
}

} // namespace

std::string coursePng(int width, int height, std::uint32_t fromRgb, std::uint32_t toRgb)
{
    std::string raw;
    raw.reserve(std::size_t(height) * (std::size_t(width) * 3 + 1));
    const double cx = width / 2.0, cy = height / 2.0;
    for (int y = 0; y < height; ++y) {
        raw += '\0'; // no filter
        for (int x = 0; x < width; ++x) {
            const double t = (double(x) / width + double(y) / height) / 2;
            int rgb[3];
            for (int c = 0; c < 3; ++c) {
                const int shift = 16 - 8 * c;
                rgb[c] = int(std::lround(channel(fromRgb, shift) * (1 - t) + channel(toRgb, shift) * t));
            }
            // An open book: two light pages with a darker spine.
            const double dx = x - cx, dy = y - cy;
            const bool inBook = std::abs(dx) < width * 0.26 && std::abs(dy) < height * 0.24 - std::abs(dx) * 0.08;
            if (inBook) {
                const bool spine = std::abs(dx) < 2;
                const bool line = !spine && std::abs(dx) > width * 0.04 && std::abs(dx) < width * 0.22 &&
                                  int(dy + height) % 12 == 0;
                for (int& value : rgb)
                    value = spine ? value * 3 / 5 : line ? 200 : 250;
            }
            for (int value : rgb)
                raw += char(value);
        }
    }
    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    put32(header, std::uint32_t(width));
    put32(header, std::uint32_t(height));
    header += char(8); // bit depth
    header += char(2); // colour type: RGB
    header += char(0);
    header += char(0);
    header += char(0);
    chunk(png, "IHDR", header);
    chunk(png, "IDAT", zlibStored(raw));
    chunk(png, "IEND", {});
    return png;
}

} // namespace devserver
