#pragma once

#include <string>
#include <string_view>

namespace dovrina::core {

inline constexpr std::string_view kLdlWarning = "Attenzione: stima del colesterolo LDL non attendibile";

// The statin advice for one report, without the line break that puts it on its
// own line: the base rule's text (or nothing), then the ischaemic-heart-disease
// rule's text after `acapo` (even when there is no base text).
std::string adviceText(
    double rischio10, double colesterolo, double ldl, bool card_isch, std::string_view acapo);

// Whether the advice puts the patient in the criteria for statins or says statins are indicated.
bool statinsAdvised(double rischio10, double colesterolo, double ldl, bool card_isch);

// The LDL value cannot be trusted: no estimate applies and none was typed in.
bool ldlWarningApplies(bool ldl_stimabile, bool ldl_immesso);

} // namespace dovrina::core
