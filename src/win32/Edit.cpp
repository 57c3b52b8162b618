#include "win32/Edit.h"

#include "win32/Clipboard.h"
#include "win32/Dpi.h"
#include "win32/Text.h"

namespace dovrina::win32 {

namespace {

struct Selection {
    DWORD start = 0;
    DWORD end = 0;
};

Selection selection(HWND edit)
{
    Selection s;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&s.start), reinterpret_cast<LPARAM>(&s.end));
    return s;
}

// What the EDIT control inserts for a WM_CHAR: anything but the control characters.
bool insertsCharacter(char key)
{
    const auto unit = static_cast<unsigned char>(key);
    return unit >= 0x20 && unit != 0x7F;
}

} // namespace

Edit::Edit(const form::layout::Control& design, POINT offset, HWND parent, int id, form::Edit& model)
    : Control(design, offset)
    , m_model(model)
{
    create(L"EDIT", {}, WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, parent, id);
    // The rule is applied below; the control's own limit cuts exactly where the rule does and
    // stays for what comes past it (an input method's text). It never binds WM_SETTEXT.
    if (m_model.maxLength() > 0)
        SendMessageW(m_hwnd, EM_LIMITTEXT, static_cast<WPARAM>(m_model.maxLength()), 0);
    m_model.attach(this);
}

Edit::~Edit()
{
    m_model.attach(nullptr);
}

void Edit::showText(const std::string& text)
{
    const std::wstring shown = widen(text);
    if (shown == windowText(m_hwnd))
        return; // a rewrite would move the caret and drop the selection
    m_showing = true;
    SetWindowTextW(m_hwnd, shown.c_str()); // the caret at the start, so the start shows
    m_showing = false;
}

void Edit::enter()
{
    SetFocus(m_hwnd);
    SendMessageW(m_hwnd, EM_SETSEL, 0, -1); // also when the focus was here already
}

void Edit::notified(WORD code)
{
    if (code == EN_CHANGE && !m_showing)
        m_model.userChanged(narrow(windowText(m_hwnd)));
}

void Edit::place(unsigned dpi, const Fonts& fonts)
{
    Control::place(dpi, fonts);
    // A new font brings the font's own margins, too wide for three bold digits in 41 px.
    const int margin = scaled(1, dpi);
    SendMessageW(m_hwnd, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(margin, margin));
}

bool Edit::roomToType() const
{
    const Selection s = selection(m_hwnd);
    return m_model.admitted(
               GetWindowTextLengthW(m_hwnd), static_cast<int>(s.end - s.start), 1, form::Entry::Typed)
        > 0;
}

void Edit::paste()
{
    if (GetWindowLongPtrW(m_hwnd, GWL_STYLE) & ES_READONLY)
        return;
    std::wstring text = clipboardText(m_hwnd);
    // A one-line EDIT pastes up to the first line break.
    if (const auto lineEnd = text.find(L'\n'); lineEnd != std::wstring::npos) {
        text.resize(lineEnd);
        if (!text.empty() && text.back() == L'\r')
            text.pop_back();
    }
    const Selection s = selection(m_hwnd);
    const int room = m_model.admitted(GetWindowTextLengthW(m_hwnd), static_cast<int>(s.end - s.start),
        static_cast<int>(text.size()), form::Entry::Pasted);
    if (static_cast<std::size_t>(room) < text.size()) {
        text.resize(static_cast<std::size_t>(room));
        if (!text.empty() && IS_HIGH_SURROGATE(text.back()))
            text.pop_back(); // never half of a surrogate pair
    }
    if (text.empty())
        return; // nothing fits: the text and its selection stay as they were
    SendMessageW(m_hwnd, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
}

std::optional<LRESULT> Edit::message(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_CHAR:
        // A character that does not fit goes nowhere; the EDIT control gives no beep for it either.
        return filterChar(wParam, lParam,
            [this](char& key) { return m_model.userTyped(key) && (!insertsCharacter(key) || roomToType()); });
    case WM_PASTE: // the menu's paste, the middle button, Ctrl+V
        paste();
        return 0;
    case WM_KEYDOWN:
        // Shift+Insert, which the EDIT control pastes without a WM_PASTE.
        if (wParam == VK_INSERT && (GetKeyState(VK_SHIFT) & 0x8000) && !(GetKeyState(VK_MENU) & 0x8000)) {
            paste();
            return 0;
        }
        return std::nullopt;
    case EM_SETSEL: {
        // The whole text, with the caret at its start (the EDIT control keeps the caret where the
        // selection ends): a text wider than the field shows its first character.
        const auto length = static_cast<LPARAM>(GetWindowTextLengthW(m_hwnd));
        if (wParam != 0 || length == 0 || (lParam != -1 && lParam < length))
            return std::nullopt;
        return SendMessageW(m_hwnd, EM_SETSEL, static_cast<WPARAM>(length), 0);
    }
    case WM_KILLFOCUS: {
        // Left, the field shows its start: the caret goes there until the focus comes back.
        const Selection s = selection(m_hwnd);
        m_left = Left { windowText(m_hwnd), s.start, s.end };
        SendMessageW(m_hwnd, EM_SETSEL, 0, 0);
        return std::nullopt;
    }
    case WM_SETFOCUS: {
        const Selection s = selection(m_hwnd);
        if (m_left && s.start == 0 && s.end == 0 && m_left->text == windowText(m_hwnd))
            SendMessageW(m_hwnd, EM_SETSEL, m_left->start, static_cast<LPARAM>(m_left->end));
        m_left.reset();
        return std::nullopt;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        m_left.reset(); // the click places the caret
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

} // namespace dovrina::win32
