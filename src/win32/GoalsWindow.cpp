// Coordinates are 96-dpi pixels of the client area, scaled to the window's dpi.
#include "win32/GoalsWindow.h"

#include "form/CuoreLayout.h"
#include "form/GoalsLayout.h"
#include "win32/Button.h"
#include "win32/Dpi.h"
#include "win32/Errors.h"
#include "win32/Focus.h"
#include "win32/GoalsLabel.h"
#include "win32/GoalsRows.h"
#include "win32/Hints.h"
#include "win32/Menu.h"
#include "win32/MessageBox.h"
#include "win32/Printing.h"
#include "win32/Regional.h"
#include "win32/Text.h"
#include "win32/WindowClass.h"

#include <utility>

namespace dovrina::win32 {

namespace layout = form::layout;
namespace goals = form::goals;

namespace {

constexpr wchar_t kClassName[] = L"DovrinaGoals";
// No WS_CLIPCHILDREN: its paint draws the rows' changes over their windows (GoalsRows::paintOver).
constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW;
constexpr int kFirstControlId = 100; // clear of IDOK and IDCANCEL, which the dialog keys send

} // namespace

GoalsWindow::GoalsWindow(form::GoalsForm& form, HWND owner, std::function<void()> openCuore)
    : m_form(form)
    , m_copyKey(accelerator(goals::kCopyShortcut, 0))
    , m_printKey(accelerator(goals::kPrintShortcut, 0))
    , m_closeKey(accelerator(goals::kCloseShortcut, 0))
    , m_openCuoreKey(accelerator(form::cuore::kOpenShortcut, 0))
    , m_openCuore(std::move(openCuore))
{
    registerWindowClass(kClassName, windowProcOf<GoalsWindow, &GoalsWindow::handle>,
        reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    const goals::Window& w = goals::window();
    m_hwnd = CreateWindowExW(0, kClassName, widen(goals::windowCaption()).c_str(), kStyle, CW_USEDEFAULT,
        CW_USEDEFAULT, w.clientWidth, w.clientHeight, owner, nullptr, GetModuleHandleW(nullptr), this);
    createControls();
    layoutAt(dpiOf(m_hwnd));
    const SIZE outer = outerSizeAt(m_dpi);
    SetWindowPos(m_hwnd, nullptr, 0, 0, outer.cx, outer.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_form.attach(this);
}

GoalsWindow::~GoalsWindow()
{
    m_form.attach(nullptr);
    m_form.closed();
    m_hints.reset(); // while its window is there
    if (m_hwnd) {
        SetWindowLongPtrW(m_hwnd, GWLP_USERDATA, 0); // no more messages reach this object
        DestroyWindow(m_hwnd);
    }
}

void GoalsWindow::createControls()
{
    m_rows = std::make_unique<GoalsRows>(m_hwnd, m_fonts);
    const auto designs = goals::controls();
    for (const layout::Control& c : designs) {
        const int id = kFirstControlId + static_cast<int>(&c - designs.data());
        if (const form::Button* model = m_form.button(c.name)) {
            m_controls.push_back(std::make_unique<Button>(c, POINT { 0, 0 }, m_hwnd, id, *model));
        } else {
            m_controls.push_back(std::make_unique<GoalsLabel>(c, m_hwnd, id));
        }
        m_controls.back()->describe();
    }
}

// The buttons' hints, as the view has them now. After the first paint: nobody can point at the
// window before, and F2 shows it sooner.
void GoalsWindow::addHints()
{
    m_hints = std::make_unique<Hints>(m_hwnd);
    const form::GoalsView& view = m_form.view();
    for (const layout::Control& c : goals::controls())
        if (c.kind == layout::Kind::Button)
            m_hints->addGreyable(part(c.name), view.hint(c));
}

Control* GoalsWindow::control(std::string_view name) const
{
    for (const auto& control : m_controls)
        if (control->design().name == name)
            return control.get();
    return nullptr;
}

Control* GoalsWindow::controlFor(HWND hwnd) const
{
    for (const auto& control : m_controls)
        if (control->hwnd() == hwnd)
            return control.get();
    return nullptr;
}

GoalsLabel* GoalsWindow::label(std::string_view name) const
{
    return dynamic_cast<GoalsLabel*>(control(name));
}

HWND GoalsWindow::part(std::string_view name) const
{
    const Control* found = control(name);
    return found ? found->hwnd() : nullptr;
}

void GoalsWindow::layoutAt(unsigned dpi)
{
    m_dpi = dpi;
    m_fonts.create(dpi);
    m_rows->place(dpi);
    for (const auto& control : m_controls) {
        control->place(dpi, m_fonts);
        if (m_hints)
            m_hints->follow(control->hwnd());
    }
    InvalidateRect(m_hwnd, nullptr, TRUE);
}

SIZE GoalsWindow::outerSizeAt(unsigned dpi)
{
    const goals::Window& w = goals::window();
    RECT r { 0, 0, scaled(w.clientWidth, dpi), scaled(w.clientHeight, dpi) };
    AdjustWindowRectEx(&r, kStyle, FALSE, 0);
    return { r.right - r.left, r.bottom - r.top };
}

void GoalsWindow::display(const form::GoalsView& view)
{
    m_rows->display(view.rows);
    label(goals::kAgeName)->setText(view.age);
    for (const layout::Control& c : goals::controls()) {
        if (GoalsLabel* l = label(c.name))
            l->setHeardName(view.accessibleName(c));
        // Shown or hidden without activating anything: the calculator keeps the focus. By its own
        // style: IsWindowVisible says hidden for every part while the window itself is.
        const HWND hwnd = part(c.name);
        const LONG style = GetWindowLongW(hwnd, GWL_STYLE);
        const bool shown = view.shows(c);
        if (((style & WS_VISIBLE) != 0) != shown)
            ShowWindow(hwnd, shown ? SW_SHOWNA : SW_HIDE);
        // A button's hint says why it is greyed while it is: both change together.
        const bool enabled = view.enables(c);
        if (((style & WS_DISABLED) == 0) != enabled) {
            EnableWindow(hwnd, enabled);
            if (m_hints)
                m_hints->setText(hwnd, view.hint(c));
        }
    }
}

void GoalsWindow::bringToFront()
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

void GoalsWindow::closeWindow()
{
    hide();
}

form::PrintOutcome GoalsWindow::print(std::string_view documentName, const form::PageSource& source)
{
    return printPage(m_hwnd, widen(documentName), source);
}

void GoalsWindow::focus(std::string_view name)
{
    m_focus.show(part(name));
}

// Owned by the active window, which is this one while it prints.
void GoalsWindow::showMessage(const std::string& text, const std::string& caption)
{
    win32::showMessage(text, caption);
}

// Hidden, not destroyed: F2 shows it again at once, where it was.
void GoalsWindow::hide()
{
    if (!m_hwnd)
        return;
    ShowWindow(m_hwnd, SW_HIDE);
    m_form.closed();
}

bool GoalsWindow::isPart(HWND hwnd) const
{
    if (!hwnd) // a thread message; and a part whose window has gone holds null
        return false;
    return hwnd == m_hwnd || controlFor(hwnd) || m_rows->isRow(hwnd);
}

bool GoalsWindow::translate(MSG& msg)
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
    if (m_copyKey && isPress(msg, *m_copyKey)) {
        guarded([this] { m_form.copy(); });
        return true;
    }
    if (m_printKey && isPress(msg, *m_printKey)) {
        guarded([this] { m_form.print(); });
        return true;
    }
    if (m_openCuore && m_openCuoreKey && isPress(msg, *m_openCuoreKey)) {
        guarded([this] { m_openCuore(); });
        return true;
    }
    if (m_focus.enter(msg, controlFor(msg.hwnd)))
        return true;
    return dispatchWithDialogKeys(m_hwnd, msg);
}

LRESULT GoalsWindow::handle(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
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
        // Nothing of its own but the face its class brush erases: what a keystroke changed in the
        // rows and the texts, painted over their windows in one go.
        PAINTSTRUCT ps {};
        if (HDC dc = BeginPaint(hwnd, &ps)) {
            m_rows->paintOver(dc, ps.rcPaint);
            for (const auto& control : m_controls)
                if (auto* text = dynamic_cast<GoalsLabel*>(control.get()))
                    text->paintOver(dc, ps.rcPaint);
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
    case WM_DPICHANGED: {
        layoutAt(HIWORD(wParam));
        takeSuggestedRect(m_hwnd, lParam);
        return 0;
    }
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
