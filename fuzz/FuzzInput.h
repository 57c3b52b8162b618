#pragma once

// What every fuzz target shares: reading its input bytes, and failing a property so that libFuzzer
// keeps the input and the log says what went wrong with which values.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace fuzz {

// Takes values from the front of the input. Past its end the bytes read as zero, so every input,
// however short, is a valid one.
class Bytes
{
public:
    Bytes(const std::uint8_t* data, std::size_t size)
        : m_data(data)
        , m_size(size)
    { }

    template <typename T> T take()
    {
        unsigned char raw[sizeof(T)] = {};
        std::size_t n = sizeof(T) < left() ? sizeof(T) : left();
        if (n != 0)
            std::memcpy(raw, m_data + m_pos, n);
        m_pos += n;
        T value;
        std::memcpy(&value, raw, sizeof(T));
        return value;
    }

    std::uint8_t byte() { return take<std::uint8_t>(); }

    std::string text(std::size_t length)
    {
        std::size_t n = length < left() ? length : left();
        std::string out(reinterpret_cast<const char*>(m_data + m_pos), n);
        m_pos += n;
        return out;
    }

    std::string rest() { return text(left()); }

    bool empty() const { return left() == 0; }

private:
    std::size_t left() const { return m_size - m_pos; }

    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
};

// Text as a C string literal, so a report can be pasted into a test.
inline std::string quoted(std::string_view text)
{
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
            // A hex escape swallows the hex digits after it: close and reopen the literal.
            out += "\"\"";
        }
    }
    return out + "\"";
}

// A value exactly (hexadecimal) and readably.
inline std::string shown(long double value)
{
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, "%.21Lg (%La)", value, value);
    return buffer;
}

[[noreturn]] inline void fail(const char* property, const std::string& details)
{
    std::fprintf(stderr, "\nproperty violated: %s\n%s\n", property, details.c_str());
    std::abort();
}

} // namespace fuzz

// Aborts with the property's text and `details` (built only when it fails).
#define FUZZ_CHECK(condition, details)                                                                       \
    do {                                                                                                     \
        if (!(condition))                                                                                    \
            ::fuzz::fail(#condition, details);                                                               \
    } while (0)
