#include "win32/Accessibility.h"

#include "win32/Text.h"

#include <oleacc.h>

namespace dovrina::win32 {

Accessibility::Accessibility()
{
    const HRESULT started = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    m_comStarted = SUCCEEDED(started);
    void* services = nullptr;
    if (SUCCEEDED(CoCreateInstance(
            CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices, &services)))
        m_services = static_cast<IAccPropServices*>(services);
}

Accessibility::~Accessibility()
{
    if (m_services)
        m_services->Release();
    if (m_comStarted)
        CoUninitialize();
}

void Accessibility::setName(HWND hwnd, std::string_view name)
{
    if (m_services && hwnd)
        m_services->SetHwndPropStr(hwnd, OBJID_CLIENT, CHILDID_SELF, PROPID_ACC_NAME, widen(name).c_str());
}

void Accessibility::setDescription(HWND hwnd, std::string_view description)
{
    if (m_services && hwnd)
        m_services->SetHwndPropStr(
            hwnd, OBJID_CLIENT, CHILDID_SELF, PROPID_ACC_DESCRIPTION, widen(description).c_str());
}

} // namespace dovrina::win32
