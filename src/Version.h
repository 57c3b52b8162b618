#pragma once

namespace dovrina {

// The program's version record.
inline constexpr const char* kApplicationTitle = "Dovrina";
inline constexpr const char* kFileVersion = "1.1.0.0";
inline constexpr const char* kProductVersion = "1.0.0.0";
// Kept exactly as it has always been recorded, misspelling included.
inline constexpr const char* kFileDescription = "Caclolatore rischio cardiovascolare";

} // namespace dovrina
