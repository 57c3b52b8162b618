#pragma once

// The keystroke benches' command line: `--flag` and `--flag VALUE`.

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace dovrina::bench {

// The value after `flag`, or null.
inline const char* option(int argc, char** argv, const char* flag)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], flag) == 0)
            return argv[i + 1];
    return nullptr;
}

inline bool has(int argc, char** argv, const char* flag)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], flag) == 0)
            return true;
    return false;
}

// A count after `flag`, at least 1; `fallback` without the flag.
inline int count(int argc, char** argv, const char* flag, int fallback)
{
    const char* value = option(argc, argv, flag);
    return value ? std::max(1, std::atoi(value)) : fallback;
}

} // namespace dovrina::bench
