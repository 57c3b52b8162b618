#pragma once

// The form speaks UTF-8 std::string, Qt speaks QString.

#include <QString>

#include <string>

namespace dovrina::qt {

inline QString toQt(const std::string& text)
{
    return QString::fromStdString(text);
}

inline std::string fromQt(const QString& text)
{
    return text.toStdString();
}

} // namespace dovrina::qt
