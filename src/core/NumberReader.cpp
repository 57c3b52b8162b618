#include "core/NumberReader.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <string>

namespace dovrina::core {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A regional symbol that could be part of a number in its own right would
// make text ambiguous; such a symbol is not taken as a decimal point.
bool usableSymbol(std::string_view symbol)
{
    if (symbol.empty() || symbol == ".")
        return false;
    char c = symbol.front();
    return !isDigit(c) && c != '+' && c != '-' && c != 'e' && c != 'E' && c != ' ';
}

class Scanner
{
public:
    Scanner(std::string_view text, std::string_view symbol)
        : m_text(text)
        , m_symbol(usableSymbol(symbol) ? symbol : std::string_view {})
    { }

    bool atEnd() const { return m_pos >= m_text.size(); }
    char peek() const { return atEnd() ? '\0' : m_text[m_pos]; }
    void skip() { ++m_pos; }

    bool takeDigits(std::string& into)
    {
        bool any = false;
        while (isDigit(peek())) {
            into += peek();
            skip();
            any = true;
        }
        return any;
    }

    bool takePoint()
    {
        if (peek() == '.') {
            skip();
            return true;
        }
        if (!m_symbol.empty() && m_text.substr(m_pos).starts_with(m_symbol)) {
            m_pos += m_symbol.size();
            return true;
        }
        return false;
    }

    size_t position() const { return m_pos; }
    void rewind(size_t pos) { m_pos = pos; }

private:
    std::string_view m_text;
    std::string_view m_symbol;
    size_t m_pos = 0;
};

// Out of range means too large or too small for a double: which one is
// told by where the first significant digit stands.
double outOfRange(const std::string& mantissa, const std::string& fraction, long exponent)
{
    size_t firstInt = mantissa.find_first_not_of('0');
    long magnitude = firstInt != std::string::npos ? static_cast<long>(mantissa.size() - firstInt)
                                                   : -static_cast<long>(fraction.find_first_not_of('0'));
    return magnitude + exponent > 0 ? HUGE_VAL : 0.0;
}

} // namespace

double readNumber(std::string_view text, std::string_view decimalSymbol)
{
    Scanner in(text, decimalSymbol);
    while (in.peek() == ' ')
        in.skip();

    bool negative = false;
    if (in.peek() == '+' || in.peek() == '-') {
        negative = in.peek() == '-';
        in.skip();
    }

    std::string mantissa;
    bool hasDigits = in.takeDigits(mantissa);
    std::string fraction;
    if (in.takePoint())
        hasDigits = in.takeDigits(fraction) || hasDigits;
    if (!hasDigits)
        return 0.0;

    // An exponent counts only with at least one digit; "1e" and "1e+" read as 1.
    std::string exponentDigits;
    bool exponentNegative = false;
    if (in.peek() == 'e' || in.peek() == 'E') {
        size_t mark = in.position();
        in.skip();
        if (in.peek() == '+' || in.peek() == '-') {
            exponentNegative = in.peek() == '-';
            in.skip();
        }
        if (!in.takeDigits(exponentDigits))
            in.rewind(mark);
    }

    // Canonical text for a correctly rounded, locale-independent conversion.
    std::string canonical = (mantissa.empty() ? std::string("0") : mantissa);
    if (!fraction.empty())
        canonical += "." + fraction;
    long exponent = 0;
    if (!exponentDigits.empty()) {
        // Cap the exponent: past a few thousand the result is 0 or infinite anyway.
        size_t first = exponentDigits.find_first_not_of('0');
        std::string_view significant = first == std::string::npos
            ? std::string_view("0")
            : std::string_view(exponentDigits).substr(first);
        exponent = significant.size() > 6 ? 999999 : std::stol(std::string(significant));
        if (exponentNegative)
            exponent = -exponent;
        canonical += "e" + std::to_string(exponent);
    }
    double value = 0;
    auto result = std::from_chars(canonical.data(), canonical.data() + canonical.size(), value);
    if (result.ec == std::errc::result_out_of_range)
        value = outOfRange(mantissa, fraction, exponent);
    return negative ? -value : value;
}

} // namespace dovrina::core
