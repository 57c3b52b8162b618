#include "win32/Fonts.h"

#include "win32/Dpi.h"

#include <string>

namespace dovrina::win32 {

namespace {

// A negative height asks for the character height (without the internal
// leading), which is how the window's sizes are given.
HFONT make(const wchar_t* face, int pixels, bool bold, bool ansi)
{
    return CreateFontW(-pixels, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
        ansi ? ANSI_CHARSET : DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
        DEFAULT_PITCH | FF_SWISS, face);
}

int CALLBACK found(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM seen)
{
    *reinterpret_cast<bool*>(seen) = true;
    return 0;
}

bool installed(const wchar_t* face)
{
    LOGFONTW wanted {};
    wanted.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(wanted.lfFaceName, face, LF_FACESIZE);
    bool seen = false;
    HDC screen = GetDC(nullptr);
    EnumFontFamiliesExW(screen, &wanted, found, reinterpret_cast<LPARAM>(&seen), 0);
    ReleaseDC(nullptr, screen);
    return seen;
}

// Windows has both faces. A Wine prefix may lack them although Wine's own
// copies lie on the Linux side (Debian's fonts-wine), reached through drive Z:.
void loadMissingFaces()
{
    static const bool done = [] {
        const struct {
            const wchar_t* face;
            const wchar_t* files[2];
        } faces[] = {
            // The bitmap font: Wine will not add the TrueType file of this face privately.
            { L"MS Sans Serif", { L"sserife.fon", nullptr } },
            { L"Tahoma", { L"tahoma.ttf", L"tahomabd.ttf" } },
        };
        for (const auto& f : faces) {
            if (installed(f.face))
                continue;
            for (const wchar_t* file : f.files)
                if (file)
                    AddFontResourceExW(
                        (std::wstring(L"Z:\\usr\\share\\wine\\fonts\\") + file).c_str(), FR_PRIVATE, nullptr);
        }
        return true;
    }();
    (void)done;
}

// The window face at `dpi`. "MS Sans Serif" is a bitmap face with a few fixed
// sizes: away from 96 dpi it would grow by steps, not in proportion. Its
// scalable twin takes its place there, or Tahoma where that is missing (Wine).
const wchar_t* windowFace(unsigned dpi)
{
    if (dpi == 96)
        return L"MS Sans Serif";
    return installed(L"Microsoft Sans Serif") ? L"Microsoft Sans Serif" : L"Tahoma";
}

// The bold window face at `dpi`. Away from 96 dpi it is "Microsoft Sans
// Serif" bold wherever the regular face is: Windows makes its bold, and Wine,
// which lacks the face, gives a bold of its own sans serif. Wine's Tahoma Bold
// would not do: it draws no heavier than the regular.
const wchar_t* windowBoldFace(unsigned dpi)
{
    return dpi == 96 ? L"MS Sans Serif" : L"Microsoft Sans Serif";
}

} // namespace

Fonts::~Fonts()
{
    release();
}

void Fonts::create(unsigned dpi)
{
    release();
    loadMissingFaces();
    m_window = make(windowFace(dpi), scaled(11, dpi), false, false);
    m_windowBold = make(windowBoldFace(dpi), scaled(11, dpi), true, false);
    m_field = make(L"Tahoma", scaled(16, dpi), true, true);
}

HFONT Fonts::get(form::layout::Font role) const
{
    switch (role) {
    case form::layout::Font::Window:
        return m_window;
    case form::layout::Font::WindowBold:
        return m_windowBold;
    case form::layout::Font::Field:
        return m_field;
    }
    return m_window;
}

void Fonts::release()
{
    for (HFONT* font : { &m_window, &m_windowBold, &m_field }) {
        if (*font)
            DeleteObject(*font);
        *font = nullptr;
    }
}

} // namespace dovrina::win32
