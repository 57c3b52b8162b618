// Dynamic Annotation (IAccPropServices) is not used: its service must be
// created through COM before the window shows, and Wine lacks it (SetHwndPropStr
// answers E_NOTIMPL). The WM_GETOBJECT answer here is what every client reads
// on Windows too, UI Automation through its MSAA proxy included.
#include "win32/Accessibility.h"

#include "win32/Errors.h"
#include "win32/SystemLibrary.h"
#include "win32/Text.h"

#include <oleacc.h>

#include <new>
#include <utility>

namespace dovrina::win32 {

namespace {

// What the answer needs of oleacc.dll and oleaut32.dll, looked up on the
// first question: linked at build time, they would load with COM at every start.
struct Oleacc {
    decltype(&CreateStdAccessibleObject) createStandard = nullptr;
    decltype(&LresultFromObject) lresultFromObject = nullptr;
    decltype(&SysAllocString) allocString = nullptr;
    decltype(&CoInitializeEx) startCom = nullptr;
};

// Null when a part is missing. Loaded once and kept: objects handed out run
// its code until the program ends.
const Oleacc* oleacc()
{
    static const std::optional<Oleacc> loaded = []() -> std::optional<Oleacc> {
        const HMODULE acc = loadSystemLibrary(L"oleacc.dll");
        const HMODULE aut = loadSystemLibrary(L"oleaut32.dll");
        const HMODULE ole = loadSystemLibrary(L"ole32.dll");
        const Oleacc found {
            .createStandard = lookUp<decltype(&CreateStdAccessibleObject)>(acc, "CreateStdAccessibleObject"),
            .lresultFromObject = lookUp<decltype(&LresultFromObject)>(acc, "LresultFromObject"),
            .allocString = lookUp<decltype(&SysAllocString)>(aut, "SysAllocString"),
            .startCom = lookUp<decltype(&CoInitializeEx)>(ole, "CoInitializeEx"),
        };
        if (!found.createStandard || !found.lresultFromObject || !found.allocString || !found.startCom)
            return std::nullopt;
        return found;
    }();
    return loaded ? &*loaded : nullptr;
}

bool isSelf(const VARIANT& child)
{
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

// Windows' own object for a window, with the name, description and role
// that its Accessible gives. IOleWindow is passed on too: clients find the
// window of an object through it.
class AnnotatedObject final : public IAccessible, public IOleWindow
{
public:
    // Takes over the reference to `standard`.
    AnnotatedObject(IAccessible* standard, std::shared_ptr<const Accessible::Texts> texts,
        decltype(&SysAllocString) allocString)
        : m_standard(standard)
        , m_texts(std::move(texts))
        , m_allocString(allocString)
    {
        void* window = nullptr;
        if (SUCCEEDED(m_standard->QueryInterface(IID_IOleWindow, &window)))
            m_window = static_cast<IOleWindow*>(window);
    }

    AnnotatedObject(const AnnotatedObject&) = delete;
    AnnotatedObject& operator=(const AnnotatedObject&) = delete;

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IAccessible)
            *object = static_cast<IAccessible*>(this);
        else if (iid == IID_IOleWindow && m_window)
            *object = static_cast<IOleWindow*>(this);
        else
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override
    {
        return static_cast<ULONG>(InterlockedIncrement(&m_references));
    }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const LONG left = InterlockedDecrement(&m_references);
        if (left == 0)
            delete this;
        return static_cast<ULONG>(left);
    }

    // IDispatch: a late-bound call reaches the methods below through the
    // standard type information, when Windows has it.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override
    {
        return m_standard->GetTypeInfoCount(count);
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override
    {
        return m_standard->GetTypeInfo(index, locale, info);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(
        REFIID iid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) override
    {
        return m_standard->GetIDsOfNames(iid, names, count, locale, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* parameters,
        VARIANT* result, EXCEPINFO* exception, UINT* wrongArgument) override
    {
        ITypeInfo* info = nullptr;
        if (FAILED(m_standard->GetTypeInfo(0, locale, &info)) || !info)
            return m_standard->Invoke(id, iid, locale, flags, parameters, result, exception, wrongArgument);
        const HRESULT done = info->Invoke(
            static_cast<IAccessible*>(this), id, flags, parameters, result, exception, wrongArgument);
        info->Release();
        return done;
    }

    // IAccessible: the texts of its own, the rest Windows'.
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override
    {
        if (isSelf(child) && m_texts->name)
            return give(*m_texts->name, name);
        return m_standard->get_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override
    {
        if (isSelf(child) && m_texts->description)
            return give(*m_texts->description, description);
        return m_standard->get_accDescription(child, description);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override
    {
        if (!isSelf(child) || !m_texts->role)
            return m_standard->get_accRole(child, role);
        if (!role)
            return E_INVALIDARG;
        role->vt = VT_I4;
        role->lVal = *m_texts->role;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override
    {
        return m_standard->get_accParent(parent);
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override
    {
        return m_standard->get_accChildCount(count);
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override
    {
        return m_standard->get_accChild(child, object);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override
    {
        return m_standard->get_accValue(child, value);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override
    {
        return m_standard->get_accState(child, state);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override
    {
        return m_standard->get_accHelp(child, help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override
    {
        return m_standard->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override
    {
        return m_standard->get_accKeyboardShortcut(child, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focused) override
    {
        return m_standard->get_accFocus(focused);
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selected) override
    {
        return m_standard->get_accSelection(selected);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override
    {
        return m_standard->get_accDefaultAction(child, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override
    {
        return m_standard->accSelect(flags, child);
    }
    HRESULT STDMETHODCALLTYPE accLocation(
        long* left, long* top, long* width, long* height, VARIANT child) override
    {
        return m_standard->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override
    {
        return m_standard->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long left, long top, VARIANT* child) override
    {
        return m_standard->accHitTest(left, top, child);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override
    {
        return m_standard->accDoDefaultAction(child);
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override
    {
        return m_standard->put_accName(child, name);
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override
    {
        return m_standard->put_accValue(child, value);
    }

    // IOleWindow
    HRESULT STDMETHODCALLTYPE GetWindow(HWND* hwnd) override { return m_window->GetWindow(hwnd); }
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL enter) override
    {
        return m_window->ContextSensitiveHelp(enter);
    }

private:
    ~AnnotatedObject()
    {
        if (m_window)
            m_window->Release();
        m_standard->Release();
    }

    // No text is told as none (S_FALSE), as Windows does.
    HRESULT give(const std::wstring& text, BSTR* out) const
    {
        if (!out)
            return E_INVALIDARG;
        *out = nullptr;
        if (text.empty())
            return S_FALSE;
        *out = m_allocString(text.c_str());
        return *out ? S_OK : E_OUTOFMEMORY;
    }

    IAccessible* m_standard;
    IOleWindow* m_window = nullptr;
    std::shared_ptr<const Accessible::Texts> m_texts;
    decltype(&SysAllocString) m_allocString;
    LONG m_references = 1;
};

// Handing an object out marshals it, which needs COM in the window's thread.
// It stays started: the objects handed out live on in it.
void startComInThisThread(const Oleacc& oleacc)
{
    thread_local bool started = false;
    if (started)
        return;
    const HRESULT result = oleacc.startCom(nullptr, COINIT_APARTMENTTHREADED);
    started = SUCCEEDED(result) || result == RPC_E_CHANGED_MODE; // the latter: started by another, as MTA
}

bool changed(std::optional<std::wstring>& kept, std::string_view text)
{
    std::wstring wide = widen(text);
    if (kept == wide)
        return false;
    kept = std::move(wide);
    return true;
}

} // namespace

Accessible::Accessible()
    : m_texts(std::make_shared<Texts>())
{ }

Accessible::~Accessible()
{
    *m_texts = {};
}

void Accessible::setName(HWND hwnd, std::string_view name)
{
    if (changed(m_texts->name, name) && hwnd)
        NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, hwnd, OBJID_CLIENT, CHILDID_SELF);
}

void Accessible::setDescription(HWND hwnd, std::string_view description)
{
    if (changed(m_texts->description, description) && hwnd)
        NotifyWinEvent(EVENT_OBJECT_DESCRIPTIONCHANGE, hwnd, OBJID_CLIENT, CHILDID_SELF);
}

void Accessible::setRole(long role)
{
    m_texts->role = role;
}

std::optional<LRESULT> Accessible::handle(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) const
{
    std::optional<LRESULT> answered;
    if (msg == WM_GETOBJECT)
        guarded([&] { answered = answer(hwnd, wParam, lParam); });
    return answered;
}

std::optional<LRESULT> Accessible::answer(HWND hwnd, WPARAM wParam, LPARAM lParam) const
{
    // The object id is 32 bits wide: OBJID_CLIENT may come sign-extended or not.
    if (static_cast<LONG>(static_cast<DWORD>(lParam)) != OBJID_CLIENT)
        return std::nullopt;
    if (!m_texts->name && !m_texts->description && !m_texts->role)
        return std::nullopt;
    const Oleacc* found = oleacc();
    if (!found)
        return std::nullopt;
    startComInThisThread(*found);
    void* standard = nullptr;
    if (FAILED(found->createStandard(hwnd, OBJID_CLIENT, IID_IAccessible, &standard)) || !standard)
        return std::nullopt;
    auto* annotated = new (std::nothrow)
        AnnotatedObject(static_cast<IAccessible*>(standard), m_texts, found->allocString);
    if (!annotated) {
        static_cast<IAccessible*>(standard)->Release();
        return std::nullopt;
    }
    const LRESULT result
        = found->lresultFromObject(IID_IAccessible, wParam, static_cast<IAccessible*>(annotated));
    annotated->Release(); // the answer holds its own reference
    // A failure comes as a negative HRESULT.
    if (result < 0)
        return std::nullopt;
    return result;
}

} // namespace dovrina::win32
