#pragma once

#include <windows.h>

#include <string_view>

struct IAccPropServices;

namespace dovrina::win32 {

// Names and descriptions for screen readers, set on the native controls by
// Dynamic Annotation. Without it a field would be named after the nearest
// label, here the one long line of column headings. Where the service is
// missing the program goes on without it, in silence.
class Accessibility
{
public:
    Accessibility();
    ~Accessibility();
    Accessibility(const Accessibility&) = delete;
    Accessibility& operator=(const Accessibility&) = delete;

    bool available() const { return m_services != nullptr; }
    void setName(HWND hwnd, std::string_view name);
    void setDescription(HWND hwnd, std::string_view description);

private:
    IAccPropServices* m_services = nullptr;
    bool m_comStarted = false;
};

} // namespace dovrina::win32
