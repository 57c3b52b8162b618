#include "form/LengthLimit.h"

#include <algorithm>

namespace dovrina::form {

int admitted(int limit, int length, int selected, int inserted, Entry entry)
{
    if (inserted <= 0)
        return 0;
    if (limit <= 0)
        return inserted;
    // A text the program wrote may already be past the limit: then there is no room at all.
    const int room = limit - (length - std::clamp(selected, 0, length));
    if (entry == Entry::Typed)
        return inserted <= room ? inserted : 0;
    return std::clamp(room, 0, inserted);
}

int utf16Length(std::string_view text)
{
    int units = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte & 0xC0) == 0x80)
            continue; // a continuation byte
        units += byte >= 0xF0 ? 2 : 1; // four-byte sequences are surrogate pairs
    }
    return units;
}

} // namespace dovrina::form
