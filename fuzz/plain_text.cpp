// Plain number text, as the LDL field is written.
//
// Input: one byte; with bit 0 clear the value is the double in the next 8 bytes, with it set the
// Friedewald estimate of the three doubles after it (cholesterol, HDL, triglycerides), as the form
// computes the LDL it writes.
//
// Properties, with the point, the comma and U+066B:
// - non-finite values print as "", zero (either sign) as "0";
// - the text is "-" for negatives only, integer digits (a lone "0" below 1, never a leading zero),
//   then the symbol and digits without a trailing zero: no exponent, no bare symbol, nothing else;
// - at most 15 significant digits;
// - it reads back as the value rounded to 15 significant digits (strtod of printf's "%.14e").

#include "FuzzInput.h"

#include "core/NumberReader.h"
#include "core/PlainText.h"
#include "core/Units.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

using namespace dovrina::core;

namespace {

double valueFrom(fuzz::Bytes& in)
{
    if ((in.byte() & 1) == 0)
        return in.take<double>();
    const auto colesterolo = in.take<double>();
    const auto hdl = in.take<double>();
    const auto trigliceridi = in.take<double>();
    return friedewald(colesterolo, hdl, trigliceridi);
}

double fifteenDigits(double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.14e", value);
    return std::strtod(buffer, nullptr);
}

void checkPlain(double value, std::string_view symbol)
{
    const std::string text = plainText(value, symbol);
    const auto about = [&] {
        return "value " + fuzz::shown(value) + ", symbol " + fuzz::quoted(symbol) + ": " + fuzz::quoted(text);
    };

    if (!std::isfinite(value)) {
        FUZZ_CHECK(text.empty(), about());
        return;
    }
    if (value == 0) {
        FUZZ_CHECK(text == "0", about());
        return;
    }

    std::size_t i = 0;
    const bool minus = text.starts_with("-");
    if (minus)
        ++i;
    const std::size_t integerAt = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9')
        ++i;
    const std::string integer = text.substr(integerAt, i - integerAt);
    const bool hasSymbol = std::string_view(text).substr(i).starts_with(symbol);
    if (hasSymbol)
        i += symbol.size();
    const std::size_t fractionAt = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9')
        ++i;
    const std::string fraction = text.substr(fractionAt, i - fractionAt);
    FUZZ_CHECK(i == text.size(), about());
    FUZZ_CHECK(minus == (value < 0), about());
    FUZZ_CHECK(!integer.empty() && (integer == "0" || integer.front() != '0'), about());
    FUZZ_CHECK(hasSymbol == !fraction.empty(), about());
    FUZZ_CHECK(fraction.empty() || fraction.back() != '0', about());

    const std::string digits = integer + fraction;
    const std::size_t first = digits.find_first_not_of('0');
    const std::size_t last = digits.find_last_not_of('0');
    FUZZ_CHECK(first != std::string::npos && last - first + 1 <= 15, about());

    const double read = readNumber(text, symbol);
    const double expected = fifteenDigits(value);
    FUZZ_CHECK(std::memcmp(&read, &expected, sizeof read) == 0,
        about() + " reads back as " + fuzz::shown(read) + ", expected " + fuzz::shown(expected));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Bytes in(data, size);
    const double value = valueFrom(in);
    for (std::string_view symbol : { ".", ",", "\u066B" })
        checkPlain(value, symbol);
    return 0;
}
