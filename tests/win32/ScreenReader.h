#pragma once

// A control read as a screen reader reads it: its client area's object asked
// for through WM_GETOBJECT (AccessibleObjectFromWindow), in this process.
// The system's accessibility DLLs are looked up at run time, as the program
// does, so that a test can still see whether a start loaded them.

#include "win32/Text.h"

#include <windows.h>

#include <oleacc.h>

#include <string>

class ScreenReader
{
public:
    // What one object says of itself.
    struct Heard {
        bool found = false;
        std::string name;
        std::string description;
        long role = 0;
        long state = 0;
    };

    ScreenReader()
    {
        const HMODULE ole = LoadLibraryW(L"ole32.dll");
        const HMODULE acc = LoadLibraryW(L"oleacc.dll");
        const HMODULE aut = LoadLibraryW(L"oleaut32.dll");
        m_objectFromWindow = lookUp<decltype(&AccessibleObjectFromWindow)>(acc, "AccessibleObjectFromWindow");
        m_standardObject = lookUp<decltype(&CreateStdAccessibleObject)>(acc, "CreateStdAccessibleObject");
        m_freeString = lookUp<decltype(&SysFreeString)>(aut, "SysFreeString");
        m_clear = lookUp<decltype(&VariantClear)>(aut, "VariantClear");
        m_stopCom = lookUp<decltype(&CoUninitialize)>(ole, "CoUninitialize");
        const auto startCom = lookUp<decltype(&CoInitializeEx)>(ole, "CoInitializeEx");
        m_comStarted = startCom && SUCCEEDED(startCom(nullptr, COINIT_APARTMENTTHREADED));
    }
    ~ScreenReader()
    {
        if (m_comStarted)
            m_stopCom();
    }
    ScreenReader(const ScreenReader&) = delete;
    ScreenReader& operator=(const ScreenReader&) = delete;

    bool ready() const
    {
        return m_comStarted && m_objectFromWindow && m_standardObject && m_freeString && m_clear;
    }

    // The object of `hwnd`'s client area, or null; the caller releases it.
    IAccessible* object(HWND hwnd) const
    {
        void* found = nullptr;
        if (FAILED(m_objectFromWindow(hwnd, OBJID_CLIENT, IID_IAccessible, &found)))
            return nullptr;
        return static_cast<IAccessible*>(found);
    }

    // What Windows alone would say of `hwnd`: its standard object, asked
    // without WM_GETOBJECT.
    Heard standard(HWND hwnd) const
    {
        void* found = nullptr;
        if (FAILED(m_standardObject(hwnd, OBJID_CLIENT, IID_IAccessible, &found)))
            return {};
        auto* object = static_cast<IAccessible*>(found);
        const Heard heard = hear(object);
        object->Release();
        return heard;
    }

    Heard hear(IAccessible* object) const
    {
        Heard heard;
        if (!object)
            return heard;
        heard.found = true;
        VARIANT self {};
        self.vt = VT_I4;
        self.lVal = CHILDID_SELF;
        BSTR got = nullptr;
        heard.name = text(object->get_accName(self, &got), got);
        heard.description = text(object->get_accDescription(self, &got), got);
        VARIANT value {};
        if (SUCCEEDED(object->get_accRole(self, &value)) && value.vt == VT_I4)
            heard.role = value.lVal;
        m_clear(&value);
        if (SUCCEEDED(object->get_accState(self, &value)) && value.vt == VT_I4)
            heard.state = value.lVal;
        m_clear(&value);
        return heard;
    }

    Heard hear(HWND hwnd) const
    {
        IAccessible* found = object(hwnd);
        const Heard heard = hear(found);
        if (found)
            found->Release();
        return heard;
    }

private:
    template <typename Function> static Function lookUp(HMODULE module, const char* name)
    {
        using Untyped = void (*)();
        return module ? reinterpret_cast<Function>(reinterpret_cast<Untyped>(GetProcAddress(module, name)))
                      : nullptr;
    }

    // No text (S_FALSE and null) reads as empty.
    std::string text(HRESULT result, BSTR& got) const
    {
        std::string utf8;
        if (SUCCEEDED(result) && got)
            utf8 = dovrina::win32::narrow(got);
        m_freeString(got);
        got = nullptr;
        return utf8;
    }

    decltype(&AccessibleObjectFromWindow) m_objectFromWindow = nullptr;
    decltype(&CreateStdAccessibleObject) m_standardObject = nullptr;
    decltype(&SysFreeString) m_freeString = nullptr;
    decltype(&VariantClear) m_clear = nullptr;
    decltype(&CoUninitialize) m_stopCom = nullptr;
    bool m_comStarted = false;
};
