#include "core/Units.h"

#include "core/Extended.h"

namespace dovrina::core {

long double toSi(double value, long double factor)
{
    return static_cast<long double>(value) * factor;
}

bool friedewaldApplies(double trigliceridi)
{
    return trigliceridi < kFriedewaldTriglyceridesLimit;
}

double friedewald(double colesterolo, double hdl, double trigliceridi)
{
    // Kept in double and in this order: 180/50/11 must hold 127.80000000000001.
    double q = trigliceridi / 5.0;
    double estimate = colesterolo - q;
    estimate -= hdl;
    return estimate;
}

} // namespace dovrina::core
