// Must not compile: the toolkit-free layers have no toolkit on their include path.
#include <QString>

int probe()
{
    return QString().size();
}
