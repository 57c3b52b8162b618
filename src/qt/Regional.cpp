#include "qt/Regional.h"

#include <QLocale>

namespace dovrina::qt {

namespace {

std::string readDecimalSymbol()
{
    // QLocale() is the default locale: the system's unless setDefault changed it.
    std::string symbol = QLocale().decimalPoint().toStdString();
    return symbol.empty() ? std::string(".") : symbol;
}

std::string& cachedDecimalSymbol()
{
    static std::string symbol = readDecimalSymbol();
    return symbol;
}

} // namespace

const std::string& decimalSymbol()
{
    return cachedDecimalSymbol();
}

void refreshDecimalSymbol()
{
    cachedDecimalSymbol() = readDecimalSymbol();
}

} // namespace dovrina::qt
