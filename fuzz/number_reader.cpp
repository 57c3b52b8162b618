// Reading a field's text, with the point, the comma, the Arabic separator and a decimal symbol
// taken from the input.
//
// Input: one byte whose low three bits give the length of the symbol, the symbol's bytes, then the
// field's text.
//
// Properties, from the reader's own definition (NumberReader.h, and NumberReader.cpp for which
// symbols it takes as a point):
// - the value read is strtod's, in the C locale, of the longest leading number written with "."
//   (worked out here independently of the reader);
// - writing the symbol as "." instead changes nothing.

#include "FuzzInput.h"

#include "core/NumberReader.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

using dovrina::core::readNumber;

namespace {

// Longer texts could tell the reader's cap on the exponent (a million) from strtod's exact one:
// it needs a mantissa of hundreds of thousands of digits.
constexpr std::size_t kLongestText = 100000;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A symbol is a second decimal point unless it could start a number or a part of one by itself
// (a digit, a sign, an exponent, a blank): those would make a text mean two things. One that starts
// with the point never comes into play, since the point itself is taken first.
bool symbolIsPoint(std::string_view symbol)
{
    return !symbol.empty()
        && std::string_view("0123456789+-eE .").find(symbol.front()) == std::string_view::npos;
}

// The longest leading number of `text` as "." writes it, or "" when there is none.
std::string leadingNumber(std::string_view text, std::string_view symbol)
{
    std::size_t i = 0;
    auto digitsAt = [&text](std::size_t from) {
        std::size_t to = from;
        while (to < text.size() && isDigit(text[to]))
            ++to;
        return to;
    };

    while (i < text.size() && text[i] == ' ')
        ++i;
    std::string number;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        number += text[i++];

    std::size_t end = digitsAt(i);
    std::string whole(text.substr(i, end - i));
    i = end;
    std::string fraction;
    std::size_t pointLength = 0;
    if (i < text.size() && text[i] == '.')
        pointLength = 1;
    else if (symbolIsPoint(symbol) && text.substr(i).starts_with(symbol))
        pointLength = symbol.size();
    if (pointLength != 0) {
        end = digitsAt(i + pointLength);
        fraction = text.substr(i + pointLength, end - i - pointLength);
        i = end;
    }
    // A point with no digit on either side is no number ("." or "-.").
    if (whole.empty() && fraction.empty())
        return {};
    number += (whole.empty() ? "0" : whole) + "." + (fraction.empty() ? "0" : fraction);

    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t at = i + 1;
        std::string sign;
        if (at < text.size() && (text[at] == '+' || text[at] == '-'))
            sign = text[at++];
        end = digitsAt(at);
        if (end > at) // "1e" and "1e+" are 1: an exponent needs a digit
            number += "e" + sign + std::string(text.substr(at, end - at));
    }
    return number;
}

double expectedReading(std::string_view text, std::string_view symbol)
{
    const std::string number = leadingNumber(text, symbol);
    // strtod and this target both run in the "C" locale: nothing here calls setlocale.
    return number.empty() ? 0.0 : std::strtod(number.c_str(), nullptr);
}

bool sameDouble(double a, double b)
{
    // Bit for bit: -0 is not 0 here, and the reader never gives NaN.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

std::string replaced(std::string_view text, std::string_view symbol, std::string_view by)
{
    std::string out;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find(symbol, from)) != std::string_view::npos; from = at + symbol.size())
        out += std::string(text.substr(from, at - from)) + std::string(by);
    return out + std::string(text.substr(from));
}

void checkReading(std::string_view text, std::string_view symbol)
{
    const double got = readNumber(text, symbol);
    const double expected = expectedReading(text, symbol);
    FUZZ_CHECK(sameDouble(got, expected),
        "text " + fuzz::quoted(text) + ", symbol " + fuzz::quoted(symbol) + ": read " + fuzz::shown(got)
            + ", expected " + fuzz::shown(expected) + " from " + fuzz::quoted(leadingNumber(text, symbol)));

    if (symbolIsPoint(symbol)) {
        const std::string withPoint = replaced(text, symbol, ".");
        const double again = readNumber(withPoint, ".");
        FUZZ_CHECK(sameDouble(got, again),
            "text " + fuzz::quoted(text) + ", symbol " + fuzz::quoted(symbol) + ": read " + fuzz::shown(got)
                + ", but " + fuzz::quoted(withPoint) + " with \".\" reads " + fuzz::shown(again));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > kLongestText)
        return 0;
    fuzz::Bytes in(data, size);
    const std::string symbol = in.text(in.byte() % 8);
    const std::string text = in.rest();

    for (std::string_view fixed : { ".", ",", "\u066B" })
        checkReading(text, fixed);
    checkReading(text, symbol);
    return 0;
}
