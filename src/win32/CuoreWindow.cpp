// Coordinates are 96-dpi pixels of the client area, scaled to the window's dpi.
#include "win32/CuoreWindow.h"

#include "form/CuoreLayout.h"
#include "win32/Button.h"
#include "win32/CheckBox.h"
#include "win32/Dpi.h"
#include "win32/Edit.h"
#include "win32/Errors.h"
#include "win32/GoalsLabel.h"
#include "win32/Hints.h"
#include "win32/Menu.h"
#include "win32/RiskScale.h"
#include "win32/Text.h"
#include "win32/WindowClass.h"

#include <algorithm>

namespace dovrina::win32 {

namespace layout = form::layout;
namespace cuore = form::cuore;

namespace {

constexpr wchar_t kClassName[] = L"DovrinaCuore";
// No WS_CLIPCHILDREN: its paint draws the lines and the scale over their windows (paint()).
constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW;
constexpr int kFirstControlId = 100; // clear of IDOK and IDCANCEL, which the dialog keys send

bool onScale(const layout::Control& c)
{
    return c.kind == layout::Kind::Bar || c.kind == layout::Kind::ScaleText || c.kind == layout::Kind::Marker;
}

int idOf(const layout::Control& c)
{
    return kFirstControlId + static_cast<int>(&c - cuore::controls().data());
}

// Shown or hidden without activating anything (the calculator keeps the focus) and without a
// paint: the window paints what it uncovers or shows. By its own style: IsWindowVisible says
// hidden for every part while the window itself is. True when it changed.
bool setShown(HWND part, bool shown)
{
    const bool visible = (GetWindowLongW(part, GWL_STYLE) & WS_VISIBLE) != 0;
    if (visible == shown)
        return false;
    SetWindowPos(part, nullptr, 0, 0, 0, 0,
        SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW
            | (shown ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
    return true;
}

// What shows only with a score: its lines and the scale, in one window that shows and hides them
// together (one call to the system rather than one for each).
bool onScorePanel(const layout::Control& c)
{
    return c.shown == layout::Shown::WithCompleteData;
}

layout::Rect scorePanel()
{
    RECT all {};
    for (const layout::Control& c : cuore::controls())
        if (onScorePanel(c)) {
            const RECT r { c.rect.left, c.rect.top, c.rect.left + c.rect.width, c.rect.top + c.rect.height };
            UnionRect(&all, &all, &r);
        }
    return { all.left, all.top, all.right - all.left, all.bottom - all.top };
}

constexpr wchar_t kPanelClassName[] = L"DovrinaCuoreScore";

// The marker control's place with its left at `left`.
layout::Rect markerAt(int left)
{
    layout::Rect place = cuore::find(cuore::kMarkerName)->rect;
    place.left = left;
    return place;
}

} // namespace

CuoreWindow::CuoreWindow(form::CuoreForm& form, HWND owner)
    : m_form(form)
    , m_copyKey(accelerator(cuore::kCopyShortcut, 0))
    , m_closeKey(accelerator(cuore::kCloseShortcut, 0))
{
    registerWindowClass(kClassName, windowProcOf<CuoreWindow, &CuoreWindow::handle>,
        reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    const cuore::Window& w = cuore::window();
    m_hwnd = CreateWindowExW(0, kClassName, widen(cuore::windowCaption()).c_str(), kStyle, CW_USEDEFAULT,
        CW_USEDEFAULT, w.clientWidth, w.clientHeight, owner, nullptr, GetModuleHandleW(nullptr), this);
    createControls();
    layoutAt(dpiOf(m_hwnd));
    const SIZE outer = outerSizeAt(m_dpi);
    SetWindowPos(m_hwnd, nullptr, 0, 0, outer.cx, outer.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_form.attach(this);
}

CuoreWindow::~CuoreWindow()
{
    m_form.attach(nullptr);
    m_form.closed();
    m_hints.reset(); // while its window is there
    if (m_hwnd) {
        SetWindowLongPtrW(m_hwnd, GWLP_USERDATA, 0); // no more messages reach this object
        DestroyWindow(m_hwnd);
    }
}

void CuoreWindow::createControls()
{
    // The inputs and the button first, in Tab order: that is the order Tab walks.
    std::vector<const layout::Control*> tabStops;
    for (const layout::Control& c : cuore::controls())
        if (c.tabOrder >= 0)
            tabStops.push_back(&c);
    std::ranges::sort(tabStops, {}, &layout::Control::tabOrder);
    for (const layout::Control* c : tabStops) {
        form::Component& model = *m_form.component(c->name);
        if (c->kind == layout::Kind::CheckBox)
            m_controls.push_back(std::make_unique<CheckBox>(
                *c, POINT { 0, 0 }, m_hwnd, idOf(*c), true, static_cast<form::CheckBox&>(model)));
        else if (c->kind == layout::Kind::Edit)
            m_controls.push_back(std::make_unique<Edit>(
                *c, POINT { 0, 0 }, m_hwnd, idOf(*c), static_cast<form::Edit&>(model)));
        else if (c->kind == layout::Kind::Button)
            m_controls.push_back(std::make_unique<Button>(
                *c, POINT { 0, 0 }, m_hwnd, idOf(*c), static_cast<const form::Button&>(model)));
    }
    // The score's own parts in a window of their own, which paints nothing itself.
    registerWindowClass(kPanelClassName, DefWindowProcW, nullptr);
    const layout::Rect panel = scorePanel();
    const POINT panelOrigin { panel.left, panel.top };
    m_panel = CreateWindowExW(0, kPanelClassName, L"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, m_hwnd, nullptr,
        GetModuleHandleW(nullptr), nullptr);
    // The texts, and the scale painted by one window as the calculator's is.
    for (const layout::Control& c : cuore::controls()) {
        const bool inPanel = onScorePanel(c);
        const HWND parent = inPanel ? m_panel : m_hwnd;
        const POINT offset = inPanel ? panelOrigin : POINT { 0, 0 };
        if (c.kind == layout::Kind::Label) {
            auto line = std::make_unique<GoalsLabel>(c, parent, idOf(c), offset);
            m_lines.push_back(line.get());
            m_controls.push_back(std::move(line));
        } else if (onScale(c)) {
            if (!m_scale)
                m_scale = std::make_unique<RiskScale>(cuore::scaleArea(), parent, idOf(c), m_fonts, offset);
            if (c.kind == layout::Kind::Bar)
                m_scale->addBar(c);
            else if (c.kind == layout::Kind::ScaleText)
                m_scale->addText(c);
            else
                m_scale->addMarker(c);
        }
    }
    for (const auto& control : m_controls)
        control->describe();
}

// After the first paint: nobody can point at the window before, and F3 shows it sooner.
void CuoreWindow::addHints()
{
    m_hints = std::make_unique<Hints>(m_hwnd);
    for (const auto& control : m_controls)
        if (!control->design().hint.empty())
            m_hints->add(control->hwnd(), control->design().hint);
}

Control* CuoreWindow::control(std::string_view name) const
{
    for (const auto& control : m_controls)
        if (control->design().name == name)
            return control.get();
    return nullptr;
}

Control* CuoreWindow::controlFor(HWND hwnd) const
{
    for (const auto& control : m_controls)
        if (control->hwnd() == hwnd)
            return control.get();
    return nullptr;
}

HWND CuoreWindow::part(std::string_view name) const
{
    if (const Control* found = control(name))
        return found->hwnd();
    const layout::Control* design = cuore::find(name);
    return design && onScale(*design) ? m_scale->hwnd() : nullptr;
}

void CuoreWindow::layoutAt(unsigned dpi)
{
    m_dpi = dpi;
    m_fonts.create(dpi);
    m_offscreen.drop();
    const RECT panel = scaled(scorePanel(), dpi);
    SetWindowPos(m_panel, nullptr, panel.left, panel.top, panel.right - panel.left, panel.bottom - panel.top,
        SWP_NOZORDER | SWP_NOACTIVATE);
    for (const auto& control : m_controls) {
        control->place(dpi, m_fonts);
        if (m_hints)
            m_hints->follow(control->hwnd());
    }
    m_scale->place(dpi);
    InvalidateRect(m_hwnd, nullptr, TRUE);
}

SIZE CuoreWindow::outerSizeAt(unsigned dpi)
{
    const cuore::Window& w = cuore::window();
    RECT r { 0, 0, scaled(w.clientWidth, dpi), scaled(w.clientHeight, dpi) };
    AdjustWindowRectEx(&r, kStyle, FALSE, 0);
    return { r.right - r.left, r.bottom - r.top };
}

// What changed is shown and hidden without a paint of each part: the window paints the union of
// what changed, once, the lines and the scale over their windows. Under Wine each part's own
// show, text and paint would cost round trips of its own, on every keystroke in the calculator.
void CuoreWindow::display(const form::CuoreView& view)
{
    RECT dirty {};
    auto add = [&dirty, this](const layout::Rect& rect) {
        const RECT r = scaled(rect, m_dpi);
        UnionRect(&dirty, &dirty, &r);
    };
    for (GoalsLabel* line : m_lines) {
        const layout::Control& c = line->design();
        const bool shown = view.shows(c);
        // A hidden line keeps its last text: written when it shows again, most often unchanged.
        const bool written = shown && line->write(view.caption(c));
        if ((!onScorePanel(c) && setShown(line->hwnd(), shown)) || written)
            add(c.rect);
    }
    if (view.scored) {
        if (view.marker.left != m_markerLeft && m_markerLeft >= 0) {
            add(markerAt(m_markerLeft));
            add(view.marker);
        }
        m_markerLeft = view.marker.left;
        m_scale->placeMarker(m_markerLeft);
        m_scale->setHeardName(view.markerDescription);
        m_scale->describe(view.markerDescription);
    }
    if (setShown(m_panel, view.scored))
        add(scorePanel());
    // Painted at once rather than invalidated: no paint message to wait for, ask for and begin.
    // Hidden or minimised, it is painted whole when it shows again.
    const LONG style = GetWindowLongW(m_hwnd, GWL_STYLE);
    if (IsRectEmpty(&dirty) || !(style & WS_VISIBLE) || (style & WS_MINIMIZE))
        return;
    if (HDC dc = GetDC(m_hwnd)) {
        paint(dc, dirty);
        ReleaseDC(m_hwnd, dc);
    }
}

void CuoreWindow::bringToFront()
{
    if (IsIconic(m_hwnd))
        ShowWindow(m_hwnd, SW_RESTORE);
    else
        ShowWindow(m_hwnd, SW_SHOW);
    SetForegroundWindow(m_hwnd);
    SetActiveWindow(m_hwnd);
    if (!m_hints) {
        UpdateWindow(m_hwnd);
        addHints();
    }
}

void CuoreWindow::closeWindow()
{
    hide();
}

void CuoreWindow::focus(std::string_view name)
{
    m_focus.show(part(name));
}

// Hidden, not destroyed: F3 shows it again at once, where it was, its inputs as they were.
void CuoreWindow::hide()
{
    if (!m_hwnd)
        return;
    ShowWindow(m_hwnd, SW_HIDE);
    m_form.closed();
}

// The face, the lines shown and the scale, off screen, then copied in one go; the native controls
// paint themselves and are left as they are.
void CuoreWindow::paint(HDC dc, const RECT& update)
{
    RECT client {};
    GetClientRect(m_hwnd, &client);
    HDC memory = m_offscreen.dc(dc, { client.right, client.bottom });
    FillRect(memory, &update, GetSysColorBrush(COLOR_BTNFACE));
    auto paintAt = [memory, &update](const RECT& at, const auto& paintPart) {
        RECT common {};
        if (!IntersectRect(&common, &update, &at))
            return;
        POINT origin {};
        SetViewportOrgEx(memory, at.left, at.top, &origin);
        paintPart(memory);
        SetViewportOrgEx(memory, origin.x, origin.y, nullptr);
    };
    auto shown = [this](const layout::Control& c, HWND hwnd) {
        return (GetWindowLongW(onScorePanel(c) ? m_panel : hwnd, GWL_STYLE) & WS_VISIBLE) != 0;
    };
    for (const GoalsLabel* line : m_lines)
        if (shown(line->design(), line->hwnd()))
            paintAt(scaled(line->design().rect, m_dpi), [line](HDC into) { line->paint(into); });
    if (shown(*cuore::find(cuore::kMarkerName), m_scale->hwnd()))
        paintAt(scaled(cuore::scaleArea(), m_dpi), [this](HDC into) { m_scale->paint(into); });
    for (const auto& control : m_controls)
        if (control->design().kind != layout::Kind::Label) {
            const RECT r = scaled(control->design().rect, m_dpi);
            ExcludeClipRect(dc, r.left, r.top, r.right, r.bottom);
        }
    BitBlt(dc, update.left, update.top, update.right - update.left, update.bottom - update.top, memory,
        update.left, update.top, SRCCOPY);
}

bool CuoreWindow::isPart(HWND hwnd) const
{
    if (!hwnd) // a thread message; and a part whose window has gone holds null
        return false;
    return hwnd == m_hwnd || controlFor(hwnd) || hwnd == m_scale->hwnd() || hwnd == m_panel;
}

bool CuoreWindow::translate(MSG& msg)
{
    // Our own windows are known without asking the system (a round trip under Wine).
    if (!m_hwnd || !(isPart(msg.hwnd) || IsChild(m_hwnd, msg.hwnd)))
        return false;
    if (m_hints)
        m_hints->relay(msg);
    if (m_closeKey && isPress(msg, *m_closeKey)) {
        guarded([this] { m_form.close(); });
        return true;
    }
    // Before the field sees it: Ctrl+C there copies the score too.
    if (m_copyKey && isPress(msg, *m_copyKey)) {
        guarded([this] { m_form.copy(); });
        return true;
    }
    // The field's and the box's key handlers see the Enter and move on like Tab; "copia" is pressed.
    if (m_focus.enter(msg, controlFor(msg.hwnd)))
        return true;
    return dispatchWithDialogKeys(m_hwnd, msg);
}

LRESULT CuoreWindow::handle(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_NCCREATE:
        m_hwnd = hwnd; // before CreateWindowExW returns: the creation's messages need it
        m_focus.setWindow(hwnd);
        break;
    case WM_COMMAND:
        if (Control* control = lParam ? controlFor(reinterpret_cast<HWND>(lParam)) : nullptr)
            guarded([control, wParam] { control->notified(HIWORD(wParam)); });
        else if (!lParam && LOWORD(wParam) == IDCANCEL)
            guarded([this] { m_form.close(); });
        return 0;
    case WM_GETMINMAXINFO: {
        // Never smaller than what it shows; it may grow.
        const SIZE outer = outerSizeAt(m_dpi);
        reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = { outer.cx, outer.cy };
        return 0;
    }
    case WM_PAINT: {
        PAINTSTRUCT ps {};
        if (HDC dc = BeginPaint(hwnd, &ps)) {
            paint(dc, ps.rcPaint);
            EndPaint(hwnd, &ps);
        }
        return 0;
    }
    case WM_ACTIVATE:
        m_focus.activate(wParam);
        return 0;
    case WM_SETFOCUS:
        m_focus.passOn();
        return 0;
    case WM_CLOSE:
        hide();
        return 0;
    case WM_DPICHANGED:
        layoutAt(HIWORD(wParam));
        takeSuggestedRect(m_hwnd, lParam);
        return 0;
    case WM_DESTROY:
        // With the calculator, which owns it.
        m_form.closed();
        break;
    case WM_NCDESTROY:
        m_hwnd = nullptr;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    default:
        break;
    }
    return DefWindowProcW(m_hwnd, msg, wParam, lParam);
}

} // namespace dovrina::win32
