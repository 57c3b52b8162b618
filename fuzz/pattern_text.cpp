// The two display patterns, "##.##" and "###.#", on every kind of value that reaches them.
//
// Input: one byte whose low two bits say how the value is made from the bytes after it:
//   0  a double, widened (the risks and the LDL reach the patterns so);
//   1  a double times a unit factor, in extended precision (the SI labels), factor by a byte;
//   2  any extended value: a 64-bit significand, a 16-bit power of two, the sign by bit 7;
//   3  a decimal: a 64-bit integer (of at most 16 digits) over a power of ten (0 to 5) by a
//      byte, divided in extended, so that it lies on or next to the pattern's ties.
//
// Properties, for both patterns:
// - non-finite values print as "";
// - the text has the pattern's shape: "-" only for negatives, integer digits without a leading
//   zero, then the symbol and 1..N decimals without a trailing zero; never a bare sign or symbol;
// - it is "" exactly when the value rounds to 0;
// - it reads back within half a unit of the last place of the value (for |value| < 1e12);
// - a decimal prints exactly as it rounds half away from zero, worked out on its digits: the
//   quotient is within 2^-64 of it, so the 18-digit step gives back the decimal itself;
// - -value prints as value with the sign toggled, and the symbol is only a symbol: "," and
//   U+066B give the "." text with the point replaced.

#include "FuzzInput.h"

#include "core/NumberReader.h"
#include "core/PatternText.h"
#include "core/Units.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

using namespace dovrina::core;

namespace {

struct Value {
    long double value = 0;
    // For a decimal, value is numerator / 10^tens.
    bool decimal = false;
    std::int64_t numerator = 0;
    int tens = 0;
};

constexpr std::int64_t tenTo(int n)
{
    std::int64_t p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

Value valueFrom(fuzz::Bytes& in)
{
    const std::uint8_t how = in.byte();
    Value v;
    switch (how % 4) {
    case 0:
        v.value = in.take<double>();
        break;
    case 1: {
        const long double factors[] = { kKPaPerMmHg, kCholesterolMmolPerMgDl, kTriglyceridesMmolPerMgDl };
        const double value = in.take<double>();
        v.value = toSi(value, factors[in.byte() % 3]);
        break;
    }
    case 2: {
        const auto significand = in.take<std::uint64_t>();
        const auto power = in.take<std::int16_t>();
        const long double magnitude = std::ldexp(static_cast<long double>(significand), power);
        v.value = (how & 0x80) != 0 ? -magnitude : magnitude;
        break;
    }
    default:
        // 16 digits at most: times 100 it still fits, and the 18-digit step keeps all of them.
        v.decimal = true;
        v.numerator = in.take<std::int64_t>() % tenTo(16);
        v.tens = in.byte() % 6;
        v.value = static_cast<long double>(v.numerator) / static_cast<long double>(tenTo(v.tens));
        break;
    }
    return v;
}

// numerator / 10^tens rounded half away from zero to `decimals`, as the pattern writes it.
std::string decimalText(std::int64_t numerator, int tens, int decimals)
{
    std::int64_t units = numerator < 0 ? -numerator : numerator; // in 10^-decimals
    if (tens <= decimals) {
        units *= tenTo(decimals - tens);
    } else {
        const std::int64_t divisor = tenTo(tens - decimals);
        const std::int64_t rest = units % divisor;
        units = units / divisor + (2 * rest >= divisor ? 1 : 0);
    }
    if (units == 0)
        return {};
    const std::int64_t scale = tenTo(decimals);
    std::string integer = units / scale == 0 ? "" : std::to_string(units / scale);
    std::string fraction = std::to_string(units % scale + scale).substr(1);
    fraction.erase(fraction.find_last_not_of('0') + 1);
    return (numerator < 0 ? "-" : "") + integer + (fraction.empty() ? "" : "." + fraction);
}

std::string replaced(std::string text, std::string_view point, std::string_view by)
{
    std::size_t at = text.find(point);
    if (at != std::string::npos)
        text.replace(at, point.size(), by);
    return text;
}

std::string withoutSign(const std::string& text)
{
    return text.starts_with("-") ? text.substr(1) : text;
}

void checkPattern(const Value& v, Pattern pattern, int decimals)
{
    const long double value = v.value;
    const std::string text = patternText(value, pattern, ".");
    const auto about = [&] {
        return "value " + fuzz::shown(value) + ", " + std::to_string(decimals)
            + " decimal(s): " + fuzz::quoted(text);
    };

    if (!std::isfinite(value)) {
        FUZZ_CHECK(text.empty(), about());
        return;
    }

    // The shape: -? integer? (. fraction)?
    std::size_t i = 0;
    const bool minus = text.starts_with("-");
    if (minus)
        ++i;
    const std::size_t integerAt = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9')
        ++i;
    const std::string integer = text.substr(integerAt, i - integerAt);
    const bool point = i < text.size() && text[i] == '.';
    if (point)
        ++i;
    const std::size_t fractionAt = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9')
        ++i;
    const std::string fraction = text.substr(fractionAt, i - fractionAt);
    FUZZ_CHECK(i == text.size(), about());
    FUZZ_CHECK(text.empty() || !integer.empty() || !fraction.empty(), about());
    FUZZ_CHECK(integer.empty() || integer.front() != '0', about());
    FUZZ_CHECK(point == !fraction.empty(), about());
    FUZZ_CHECK(fraction.size() <= static_cast<std::size_t>(decimals), about());
    FUZZ_CHECK(fraction.empty() || fraction.back() != '0', about());
    FUZZ_CHECK(text.empty() || minus == std::signbit(value), about());

    // Empty exactly when it rounds to 0. The margin covers the 18-digit step before the rounding
    // and the half's own binary error.
    const long double half = decimals == 2 ? 0.005L : 0.05L;
    const long double magnitude = std::fabs(value);
    if (magnitude >= half * (1 + 1e-15L))
        FUZZ_CHECK(!text.empty(), about());
    if (magnitude < half * (1 - 1e-15L))
        FUZZ_CHECK(text.empty(), about());

    if (v.decimal) {
        const std::string expected = decimalText(v.numerator, v.tens, decimals);
        FUZZ_CHECK(text == expected, about() + ", expected " + fuzz::quoted(expected));
    }

    if (magnitude < 1e12L) {
        // The text read back is a double: its rounding and the 18-digit step are allowed for.
        const long double read = readNumber(text, ".");
        const long double error = std::fabs(read - value);
        FUZZ_CHECK(error <= half * (1 + 1e-12L) + magnitude * (1e-17L + 0x1p-52L),
            about() + " reads back as " + fuzz::shown(read));
    }

    const std::string negated = patternText(-value, pattern, ".");
    FUZZ_CHECK(
        withoutSign(negated) == withoutSign(text) && (text.empty() || negated.starts_with("-") != minus),
        about() + ", negated " + fuzz::quoted(negated));

    for (std::string_view symbol : { ",", "\u066B" }) {
        const std::string regional = patternText(value, pattern, symbol);
        FUZZ_CHECK(regional == replaced(text, ".", symbol),
            about() + ", with " + fuzz::quoted(symbol) + " " + fuzz::quoted(regional));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Bytes in(data, size);
    const Value value = valueFrom(in);
    checkPattern(value, Pattern::TwoDecimals, 2);
    checkPattern(value, Pattern::OneDecimal, 1);
    return 0;
}
