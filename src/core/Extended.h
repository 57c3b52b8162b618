#pragma once

#include <limits>

// Every printed digit depends on the x87 80-bit extended type: a port to a CPU
// whose long double is something else must fail here, not print other digits.
static_assert(std::numeric_limits<long double>::digits == 64,
    "dovrina_core needs long double to be the 80-bit extended type (64-bit significand)");
