// The window built from the layout data. Coordinates are 96-dpi pixels of the
// client area below the menu bar, scaled to the window's dpi.
#include "win32/Window.h"

#include "Version.h"
#include "form/CuoreLayout.h"
#include "form/GoalsLayout.h"
#include "form/Layout.h"
#include "win32/Button.h"
#include "win32/CheckBox.h"
#include "win32/Control.h"
#include "win32/CuoreWindow.h"
#include "win32/Dpi.h"
#include "win32/Edit.h"
#include "win32/Errors.h"
#include "win32/Focus.h"
#include "win32/GoalsWindow.h"
#include "win32/GroupBox.h"
#include "win32/Hints.h"
#include "win32/Label.h"
#include "win32/Memo.h"
#include "win32/RadioButton.h"
#include "win32/Regional.h"
#include "win32/RiskScale.h"
#include "win32/Scrolling.h"
#include "win32/Text.h"
#include "win32/WindowClass.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace dovrina::win32 {

namespace layout = form::layout;

namespace {

constexpr wchar_t kClassName[] = L"DovrinaWindow";
constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW;
constexpr int kFirstControlId = 100; // clear of IDOK and IDCANCEL, which the dialog keys send

template <typename T> T& model(TForm1& form, std::string_view name)
{
    return *static_cast<T*>(form.component(name));
}

int idOf(const layout::Control& c)
{
    return kFirstControlId + static_cast<int>(&c - layout::controls().data());
}

} // namespace

Window::Window(bool quitOnClose)
    : m_form(std::make_unique<TForm1>(m_desktop))
    , m_quitOnClose(quitOnClose)
{
    registerWindowClass(
        kClassName, windowProcOf<Window, &Window::handle>, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    const layout::Window& w = layout::window();
    m_hwnd = CreateWindowExW(0, kClassName, widen(layout::windowCaption()).c_str(), kStyle, w.left, w.top,
        w.outerWidth, w.outerHeight, nullptr, m_menu.bar(), GetModuleHandleW(nullptr), this);
    m_desktop.setWindow(m_hwnd);
    m_scrolling = std::make_unique<Scrolling>(m_hwnd);
    createControls();
    describeControls();
    layoutAt(dpiOf(m_hwnd));
    resizeToLayout();
    m_goalsForm = std::make_unique<form::GoalsForm>(m_desktop);
    m_goalsForm->follow(*m_form);
    m_cuoreForm = std::make_unique<form::CuoreForm>(m_desktop);
    m_cuoreForm->follow(*m_form);
    // The menu "strumenti": its items' shortcuts (F2, F3) are the calculator's keys for the side windows.
    m_form->obiettivi1->onClick = [this] { openGoals(); };
    m_form->cuore1->onClick = [this] { openCuore(); };
}

Window::~Window()
{
    if (m_hwnd) {
        SetWindowLongPtrW(m_hwnd, GWLP_USERDATA, 0); // no more messages reach this object
        DestroyWindow(m_hwnd);
    }
}

HWND Window::control(std::string_view name) const
{
    const auto found = m_byName.find(name);
    return found == m_byName.end() ? nullptr : found->second;
}

void Window::show(int showCommand)
{
    ShowWindow(m_hwnd, showCommand);
    UpdateWindow(m_hwnd);
    // Not on the way to the first sight of the window: nobody can point at it before.
    if (!m_hints)
        addHints();
}

void Window::createControls()
{
    TForm1& form = *m_form;
    auto add = [this](std::unique_ptr<Control> control) {
        m_byName[control->design().name] = control->hwnd();
        m_controls.push_back(std::move(control));
    };
    auto offsetOf = [](const layout::Control& c) {
        const layout::Control* parent = c.parent.empty() ? nullptr : layout::find(c.parent);
        return parent ? POINT { parent->rect.left, parent->rect.top } : POINT { 0, 0 };
    };

    // The windowed controls first, in Tab order: that is the order Tab and
    // the arrows walk, and they lie over the labels and the scale made after.
    for (const layout::Control* c : layout::inTabOrder()) {
        const POINT offset = offsetOf(*c);
        const int id = idOf(*c);
        switch (c->kind) {
        case layout::Kind::Edit:
            add(std::make_unique<Edit>(*c, offset, m_hwnd, id, model<form::Edit>(form, c->name)));
            break;
        case layout::Kind::GroupBox:
            add(std::make_unique<GroupBox>(*c, offset, m_hwnd, id));
            break;
        case layout::Kind::RadioButton:
            add(std::make_unique<RadioButton>(
                *c, offset, m_hwnd, id, c->tabOrder == 0, model<form::RadioButton>(form, c->name)));
            break;
        case layout::Kind::CheckBox:
            add(std::make_unique<CheckBox>(
                *c, offset, m_hwnd, id, c->tabOrder == 0, model<form::CheckBox>(form, c->name)));
            break;
        case layout::Kind::Button:
            add(std::make_unique<Button>(*c, offset, m_hwnd, id, model<form::Button>(form, c->name)));
            break;
        case layout::Kind::Memo:
            add(std::make_unique<Memo>(*c, offset, m_hwnd, id, model<form::Memo>(form, c->name)));
            break;
        default:
            break;
        }
    }

    for (const layout::Control& c : layout::controls()) {
        switch (c.kind) {
        case layout::Kind::Label:
            add(std::make_unique<Label>(c, offsetOf(c), m_hwnd, idOf(c),
                c.unit.empty() ? nullptr : &model<form::Label>(form, c.name)));
            break;
        case layout::Kind::Bar:
        case layout::Kind::Marker:
        case layout::Kind::ScaleText:
            if (!m_scale)
                m_scale = std::make_unique<RiskScale>(layout::scaleArea(), m_hwnd, idOf(c), m_fonts);
            if (c.kind == layout::Kind::Bar)
                m_scale->addBar(c);
            else if (c.kind == layout::Kind::ScaleText)
                m_scale->addText(c);
            else
                m_scale->addMarker(c, model<form::Shape>(form, c.name));
            m_byName[c.name] = m_scale->hwnd();
            break;
        default:
            break;
        }
    }
}

// What a screen reader hears, as on Linux: a control without a name of its
// own is named by its caption.
void Window::describeControls()
{
    for (const auto& control : m_controls)
        control->describe();
    // A screen reader hears each converted value with its field.
    for (const auto& control : m_controls) {
        const layout::Control& c = control->design();
        if (c.describes.empty())
            continue;
        const layout::Control* field = layout::find(c.describes);
        static_cast<Label*>(control.get())
            ->setValueOf(*controlFor(this->control(c.describes)), std::string(field->accessibleDescription));
    }
}

void Window::addHints()
{
    m_hints = std::make_unique<Hints>(m_hwnd);
    // The gaps between the controls, and the group box, which lets the pointer through.
    m_hints->add(m_hwnd, layout::window().hint);
    for (const auto& control : m_controls)
        control->addHint(*m_hints);
    // One native control paints the whole scale: it shows the hint of what it paints.
    for (const layout::Control& c : layout::controls())
        if (c.kind == layout::Kind::Marker && m_scale)
            m_hints->add(m_scale->hwnd(), layout::hintShownOver(c));
}

// Places everything for `dpi` with the view scrolled back to the top left.
void Window::layoutAt(unsigned dpi)
{
    m_dpi = dpi;
    m_fonts.create(dpi);
    for (const auto& control : m_controls)
        control->place(dpi, m_fonts);
    if (m_scale)
        m_scale->place(dpi);
    const layout::Window& w = layout::window();
    m_scrolling->setContent({ scaled(w.clientWidth, dpi), scaled(w.clientHeight, dpi) });
    InvalidateRect(m_hwnd, nullptr, TRUE);
}

// The designed outer size, or more where the system's frame leaves the
// controls less room than they cover.
void Window::resizeToLayout()
{
    const layout::Window& w = layout::window();
    RECT needed { 0, 0, scaled(w.clientWidth, m_dpi), scaled(w.clientHeight, m_dpi) };
    AdjustWindowRectEx(&needed, kStyle, TRUE, 0);
    const int width = std::max(scaled(w.outerWidth, m_dpi), static_cast<int>(needed.right - needed.left));
    const int height = std::max(scaled(w.outerHeight, m_dpi), static_cast<int>(needed.bottom - needed.top));
    SetWindowPos(m_hwnd, nullptr, scaled(w.left, m_dpi), scaled(w.top, m_dpi), width, height,
        SWP_NOZORDER | SWP_NOACTIVATE);
}

Control* Window::controlFor(HWND hwnd) const
{
    for (const auto& control : m_controls)
        if (control->hwnd() == hwnd)
            return control.get();
    return nullptr;
}

void Window::openGoals()
{
    if (!m_goalsWindow) {
        m_goalsWindow = std::make_unique<GoalsWindow>(*m_goalsForm, m_hwnd, [this] { openCuore(); });
        placeGoals();
    }
    m_goalsForm->open();
}

// Beside the calculator the first time; after that where the user left it.
void Window::placeGoals()
{
    RECT calculator {}, goals {};
    GetWindowRect(m_hwnd, &calculator);
    GetWindowRect(m_goalsWindow->hwnd(), &goals);
    MONITORINFO monitor {};
    monitor.cbSize = sizeof monitor;
    if (!GetMonitorInfoW(MonitorFromWindow(m_hwnd, MONITOR_DEFAULTTONEAREST), &monitor))
        return;
    auto rect = [](const RECT& r) {
        return layout::Rect { r.left, r.top, r.right - r.left, r.bottom - r.top };
    };
    const layout::Rect place = form::goals::openingPlace(
        rect(calculator), goals.right - goals.left, goals.bottom - goals.top, rect(monitor.rcWork));
    SetWindowPos(m_goalsWindow->hwnd(), nullptr, place.left, place.top, 0, 0,
        SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Window::openCuore()
{
    if (!m_cuoreWindow) {
        m_cuoreWindow = std::make_unique<CuoreWindow>(*m_cuoreForm, m_hwnd);
        placeCuore();
    }
    m_cuoreForm->open();
}

// Below where the goals window first opens, whether it was opened or not; after that where the
// user left it.
void Window::placeCuore()
{
    RECT calculator {}, cuore {};
    GetWindowRect(m_hwnd, &calculator);
    GetWindowRect(m_cuoreWindow->hwnd(), &cuore);
    MONITORINFO monitor {};
    monitor.cbSize = sizeof monitor;
    if (!GetMonitorInfoW(MonitorFromWindow(m_hwnd, MONITOR_DEFAULTTONEAREST), &monitor))
        return;
    auto rect = [](const RECT& r) {
        return layout::Rect { r.left, r.top, r.right - r.left, r.bottom - r.top };
    };
    const int goalsHeight = GoalsWindow::outerSizeAt(m_cuoreWindow->dpi()).cy;
    const layout::Rect place = form::cuore::openingPlace(rect(calculator), cuore.right - cuore.left,
        cuore.bottom - cuore.top, rect(monitor.rcWork), goalsHeight);
    SetWindowPos(m_cuoreWindow->hwnd(), nullptr, place.left, place.top, 0, 0,
        SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

namespace {

// The messages by which the user can move the focus: keys (Tab, arrows, Enter,
// mnemonics, a field's key handler) and clicks.
bool canMoveFocus(UINT message)
{
    switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_CHAR:
    case WM_SYSCHAR:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_RBUTTONDOWN:
        return true;
    default:
        return false;
    }
}

} // namespace

bool Window::isPart(HWND hwnd) const
{
    // Not null: a control whose window has gone holds null, and so do thread messages.
    return hwnd && (hwnd == m_hwnd || controlFor(hwnd) || (m_scale && hwnd == m_scale->hwnd()));
}

bool Window::translate(MSG& msg)
{
    // Our own windows are known without asking the system: under Wine IsChild and
    // GetFocus each cost a round trip to the server, on every message of a keystroke.
    const bool ours = m_hwnd && isPart(msg.hwnd);
    if (!ours && m_goalsWindow && m_goalsWindow->translate(msg))
        return true;
    if (!ours && m_cuoreWindow && m_cuoreWindow->translate(msg))
        return true;
    if (!ours && !(m_hwnd && IsChild(m_hwnd, msg.hwnd)))
        return false;
    if (m_hints)
        m_hints->relay(msg);
    // A key or click that moves the focus to a control scrolled out of view brings it into view.
    struct RevealAfter {
        Window& window;
        HWND before;
        ~RevealAfter()
        {
            if (GetFocus() != before)
                window.revealFocus();
        }
    };
    std::optional<RevealAfter> revealAfter;
    if (canMoveFocus(msg.message))
        revealAfter.emplace(*this, GetFocus());
    // The menu's shortcuts win over the focused control: Ctrl+C in a field copies the report.
    if (TranslateAcceleratorW(m_hwnd, m_menu.accelerators(), &msg))
        return true;
    // The field's key handler sees the Enter and moves on like Tab; a button is pressed.
    if (m_focus.enter(msg, controlFor(msg.hwnd)))
        return true;
    return dispatchWithDialogKeys(m_hwnd, msg);
}

void Window::revealFocus()
{
    const HWND focused = GetFocus();
    if (!focused || !IsChild(m_hwnd, focused))
        return;
    RECT r {};
    GetWindowRect(focused, &r);
    MapWindowPoints(nullptr, m_hwnd, reinterpret_cast<POINT*>(&r), 2);
    m_scrolling->reveal(r);
}

LRESULT Window::handle(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_NCCREATE:
        m_hwnd = hwnd; // before CreateWindowExW returns: the creation's messages need it
        m_focus.setWindow(hwnd);
        break;
    case WM_COMMAND: {
        const WORD id = LOWORD(wParam);
        const WORD code = HIWORD(wParam);
        if (lParam) {
            if (code == EN_SETFOCUS) // also when the program moves the focus
                revealFocus();
            if (Control* control = controlFor(reinterpret_cast<HWND>(lParam)))
                guarded([control, code] { control->notified(code); });
            return 0;
        }
        // From the menu (0) or a shortcut (1).
        const std::string_view command = Menu::command(id);
        if (!command.empty() && code <= 1)
            guarded([this, command] { model<form::MenuItem>(*m_form, command).userClicked(); });
        return 0;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
        if (Control* control = controlFor(reinterpret_cast<HWND>(lParam)))
            if (HBRUSH brush = control->colours(reinterpret_cast<HDC>(wParam)))
                return reinterpret_cast<LRESULT>(brush);
        break;
    case WM_NEXTDLGCTL:
        // The dialog keys and the report ask a window for what a dialog does itself.
        if (lParam)
            enterControl(reinterpret_cast<HWND>(wParam));
        else
            tabFrom(m_hwnd, wParam != 0);
        return 0;
    case WM_ACTIVATE:
        // The focus back where it was, after a message box or a switch to another program.
        if (m_focus.activate(wParam))
            guarded([this] { m_form->activated(); });
        return 0;
    case WM_SETFOCUS:
        m_focus.passOn();
        return 0;
    case WM_SIZE:
        if (m_scrolling)
            m_scrolling->fit();
        break;
    case WM_HSCROLL:
    case WM_VSCROLL:
        if (lParam) // a scroll bar control's, not the window's
            break;
        m_scrolling->scroll(msg == WM_HSCROLL ? SB_HORZ : SB_VERT, LOWORD(wParam));
        return 0;
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
        // Shift turns the wheel sideways, as in most programs.
        m_scrolling->wheel(GET_WHEEL_DELTA_WPARAM(wParam),
            msg == WM_MOUSEHWHEEL || (GET_KEYSTATE_WPARAM(wParam) & MK_SHIFT) != 0);
        return 0;
    case WM_SETTINGCHANGE:
        refreshDecimalSymbol();
        guarded([this] { m_form->decimalSymbolChanged(); });
        break;
    case WM_DPICHANGED: {
        layoutAt(HIWORD(wParam));
        takeSuggestedRect(m_hwnd, lParam);
        return 0;
    }
    case WM_DESTROY:
        if (m_quitOnClose)
            PostQuitMessage(0);
        return 0;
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
