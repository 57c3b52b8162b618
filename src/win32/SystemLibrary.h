#pragma once

// A system DLL looked up on first use rather than linked: a linked one loads,
// with what it needs in turn (COM among them), at every start of the program.

#include <windows.h>

namespace dovrina::win32 {

inline HMODULE loadSystemLibrary(const wchar_t* name)
{
    return LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
}

// `name` in `module` as a `Function`; null when either is missing.
template <typename Function> Function lookUp(HMODULE module, const char* name)
{
    // Through a pointer to a function without parameters, which casts to any other without a warning.
    using Untyped = void (*)();
    return module ? reinterpret_cast<Function>(reinterpret_cast<Untyped>(GetProcAddress(module, name)))
                  : nullptr;
}

} // namespace dovrina::win32
