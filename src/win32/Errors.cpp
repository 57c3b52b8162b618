/*
 * Hands the text unchanged to the shared message box as an error.
 */
#include "win32/Errors.h"

#include "Version.h"
#include "win32/MessageBox.h"

namespace dovrina::win32 {

void showError(const std::string& message)
{
    showMessage(message, kApplicationTitle, MessageIcon::Error);
}

} // namespace dovrina::win32
