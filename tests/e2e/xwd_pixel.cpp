// Prints "R G B" (0..255) for each "x,y" given after an X Window Dump file, one line per point.
// Reads only ZPixmap dumps of 24 or 32 bits per pixel, as xwd writes them for a TrueColor screen.
// Exit codes: 0 all points read, 1 unreadable or malformed dump, 2 bad usage or a point outside.
#include <array>
#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

enum Field : std::size_t {
    HeaderSize,
    FileVersion,
    PixmapFormat,
    PixmapDepth,
    PixmapWidth,
    PixmapHeight,
    XOffset,
    ByteOrder,
    BitmapUnit,
    BitmapBitOrder,
    BitmapPad,
    BitsPerPixel,
    BytesPerLine,
    VisualClass,
    RedMask,
    GreenMask,
    BlueMask,
    BitsPerRgb,
    ColormapEntries,
    NColors,
    FieldCount = 25
};

constexpr std::uint32_t kFileVersion = 7;
constexpr std::uint32_t kZPixmap = 2;
constexpr std::uint32_t kMsbFirst = 1;
constexpr std::size_t kColorEntrySize = 12;
constexpr std::uint32_t kMaxSide = 1u << 15;

struct Dump {
    std::array<std::uint32_t, FieldCount> header {};
    std::vector<unsigned char> bytes;
    std::size_t imageOffset = 0;
};

std::uint32_t bigEndian32(const unsigned char* p)
{
    return (std::uint32_t { p[0] } << 24) | (std::uint32_t { p[1] } << 16) | (std::uint32_t { p[2] } << 8)
        | p[3];
}

bool fail(const std::string& message)
{
    std::cerr << "xwd_pixel: " << message << '\n';
    return false;
}

bool readDump(const char* path, Dump& dump)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return fail(std::string("cannot open ") + path);
    dump.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (dump.bytes.size() < FieldCount * 4)
        return fail("file too short for a header");

    // xwd always writes the header most significant byte first, whatever the host.
    for (std::size_t i = 0; i < FieldCount; ++i)
        dump.header[i] = bigEndian32(dump.bytes.data() + 4 * i);
    const auto& h = dump.header;
    if (h[FileVersion] != kFileVersion)
        return fail("not an XWD version 7 file");
    if (h[HeaderSize] < FieldCount * 4 || h[HeaderSize] > dump.bytes.size())
        return fail("bad header size");
    if (h[PixmapFormat] != kZPixmap)
        return fail("not a ZPixmap dump");
    if (h[BitsPerPixel] != 24 && h[BitsPerPixel] != 32)
        return fail("unsupported bits per pixel " + std::to_string(h[BitsPerPixel]));
    if (h[PixmapWidth] == 0 || h[PixmapHeight] == 0 || h[PixmapWidth] > kMaxSide
        || h[PixmapHeight] > kMaxSide)
        return fail("bad image size");
    if (h[XOffset] != 0)
        return fail("unsupported x offset");
    if (h[ByteOrder] > kMsbFirst)
        return fail("bad byte order");
    const std::uint64_t pixelRange = std::uint64_t { 1 } << h[BitsPerPixel];
    for (const auto mask : { h[RedMask], h[GreenMask], h[BlueMask] }) {
        if (mask == 0 || mask >= pixelRange)
            return fail("bad colour masks");
    }
    if (std::uint64_t { h[BytesPerLine] } * 8 < std::uint64_t { h[PixmapWidth] } * h[BitsPerPixel])
        return fail("line too short for its width");

    // 32-bit fields times 12 or times 2^15 lines stay far below 2^64.
    const std::uint64_t offset
        = std::uint64_t { h[HeaderSize] } + std::uint64_t { h[NColors] } * kColorEntrySize;
    const std::uint64_t imageSize = std::uint64_t { h[BytesPerLine] } * h[PixmapHeight];
    if (offset + imageSize > dump.bytes.size())
        return fail("image data truncated");
    dump.imageOffset = static_cast<std::size_t>(offset);
    return true;
}

// Scales the bits under a mask to 0..255.
unsigned channel(std::uint32_t pixel, std::uint32_t mask)
{
    unsigned shift = 0;
    while (((mask >> shift) & 1u) == 0)
        ++shift;
    const std::uint64_t max = mask >> shift;
    const std::uint64_t value = (pixel & mask) >> shift;
    return static_cast<unsigned>((value * 255 + max / 2) / max);
}

std::array<unsigned, 3> rgbAt(const Dump& dump, std::uint32_t x, std::uint32_t y)
{
    const auto& h = dump.header;
    const std::size_t bytesPerPixel = h[BitsPerPixel] / 8;
    const unsigned char* p = dump.bytes.data() + dump.imageOffset + std::size_t { y } * h[BytesPerLine]
        + std::size_t { x } * bytesPerPixel;
    std::uint32_t pixel = 0;
    for (std::size_t i = 0; i < bytesPerPixel; ++i) {
        const std::size_t index = h[ByteOrder] == kMsbFirst ? i : bytesPerPixel - 1 - i;
        pixel = (pixel << 8) | p[index];
    }
    return { channel(pixel, h[RedMask]), channel(pixel, h[GreenMask]), channel(pixel, h[BlueMask]) };
}

std::optional<std::uint32_t> parseCoordinate(const std::string& text)
{
    if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return static_cast<std::uint32_t>(std::stoul(text));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::cerr << "usage: xwd_pixel FILE.xwd X,Y [X,Y ...]\n";
        return 2;
    }
    Dump dump;
    if (!readDump(argv[1], dump))
        return 1;
    for (int i = 2; i < argc; ++i) {
        const std::string point = argv[i];
        const std::size_t comma = point.find(',');
        const auto x = comma == std::string::npos ? std::nullopt : parseCoordinate(point.substr(0, comma));
        const auto y = comma == std::string::npos ? std::nullopt : parseCoordinate(point.substr(comma + 1));
        if (!x || !y) {
            std::cerr << "xwd_pixel: bad point '" << point << "' (expected X,Y)\n";
            return 2;
        }
        if (*x >= dump.header[PixmapWidth] || *y >= dump.header[PixmapHeight]) {
            std::cerr << "xwd_pixel: point " << point << " lies outside the " << dump.header[PixmapWidth]
                      << 'x' << dump.header[PixmapHeight] << " image\n";
            return 2;
        }
        const auto [r, g, b] = rgbAt(dump, *x, *y);
        std::cout << r << ' ' << g << ' ' << b << '\n';
    }
    return 0;
}
