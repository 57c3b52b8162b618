#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace dovrina::win32 {

// What a screen reader hears of one native window where the form says more
// than Windows would: Windows names a field after the text before it (here
// the one long line of column headings) and a value label by its bare number.
// It answers WM_GETOBJECT with Windows' own object for the window, changed
// only in name and description (and role, where one is given). Nothing of it
// loads COM or oleacc.dll until a screen reader first asks.
class Accessible
{
public:
    // The parts that differ from Windows' own; unset ones are Windows'.
    struct Texts {
        std::optional<std::wstring> name;
        std::optional<std::wstring> description;
        std::optional<long> role;
    };

    Accessible();
    // Objects already handed out go on answering as Windows' own.
    ~Accessible();
    Accessible(const Accessible&) = delete;
    Accessible& operator=(const Accessible&) = delete;

    // `hwnd`, when already made, is told to screen readers as changed. An
    // empty text is heard as no name or description at all.
    void setName(HWND hwnd, std::string_view name);
    void setDescription(HWND hwnd, std::string_view description);
    void setRole(long role);

    // A message to `hwnd` before its window procedure sees it: the answer to
    // WM_GETOBJECT (an error in it shown, never thrown through Windows), or
    // nothing to leave the message to the window: any other message, another
    // object than the client area, nothing of its own to say, or no oleacc.dll.
    std::optional<LRESULT> handle(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) const;

private:
    std::optional<LRESULT> answer(HWND hwnd, WPARAM wParam, LPARAM lParam) const;

    // Shared with the objects handed out, so each reads the current texts.
    std::shared_ptr<Texts> m_texts;
};

} // namespace dovrina::win32
