#pragma once

// The form speaks UTF-8 std::string, Qt speaks QString.

#include <QString>

#include <string>
#include <string_view>

namespace dovrina::qt {

inline QString toQt(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string fromQt(const QString& text)
{
    return text.toStdString();
}

// The first `units` UTF-16 units of `text` (none when `units` <= 0), never ending in half a
// surrogate pair: what a length limit lets in of a paste.
inline QString leftWhole(const QString& text, qsizetype units)
{
    if (units <= 0)
        return {};
    QString part = text.left(units);
    if (part.size() < text.size() && part.back().isHighSurrogate())
        part.chop(1);
    return part;
}

} // namespace dovrina::qt
