// The risk model behind a report, its marker and its advice, on any doubles the fields can hold
// and many they cannot (infinities, NaN, subnormals).
//
// Input: seven doubles (age, systolic, cholesterol, HDL, triglycerides, LDL, and the 10-year risk
// the advice gets when the input test fails), one byte of flags (male, smoker, diabetes, LVH, LDL
// estimable, LDL typed in), then the line break the advice is joined with.
//
// Properties:
// - whatever passes the input test is finite;
// - for it every term, mu and sigma are finite, 0 <= p5 <= p10 <= 100 and below the ceilings the
//   scan over mu found (RiskModelTest), and the marker stands within the scale, 0 to 376 pixels;
// - the advice never fails, on any values, with and without ischaemic heart disease: that rule
//   only adds a line, after the line break, to the base rule's text; and the LDL warning needs
//   both of its reasons.

#include "FuzzInput.h"

#include "core/Advice.h"
#include "core/PatternText.h"
#include "core/RiskModel.h"

#include <cmath>
#include <cstdint>
#include <string>

using namespace dovrina::core;

namespace {

// Widest the scale can place the marker, in pixels.
constexpr int kScaleWidth = 376;

std::string describe(const RiskInputs& in, double trigliceridi)
{
    return "eta " + fuzz::shown(in.eta) + ", sistolica " + fuzz::shown(in.sistolica) + ", colesterolo "
        + fuzz::shown(in.colesterolo) + ", hdl " + fuzz::shown(in.hdl) + ", trigliceridi "
        + fuzz::shown(trigliceridi) + ", maschio " + std::to_string(in.maschio) + ", fumo "
        + std::to_string(in.fumo) + ", diabete " + std::to_string(in.diabete) + ", ivs "
        + std::to_string(in.ivs);
}

void checkEstimate(const RiskInputs& in, double trigliceridi)
{
    const auto inputs = [&] { return describe(in, trigliceridi); };
    FUZZ_CHECK(std::isfinite(in.eta) && std::isfinite(in.sistolica) && std::isfinite(in.colesterolo)
            && std::isfinite(in.hdl) && std::isfinite(trigliceridi),
        inputs());

    const RiskEstimate r = estimateRisk(in);
    const auto about = [&] {
        return inputs() + ": mu " + fuzz::shown(r.mu) + ", sigma " + fuzz::shown(r.sigma) + ", p5 "
            + fuzz::shown(r.p5) + ", p10 " + fuzz::shown(r.p10);
    };
    for (double term : r.terms)
        FUZZ_CHECK(std::isfinite(term), about() + ", term " + fuzz::shown(term));
    FUZZ_CHECK(std::isfinite(r.mu) && std::isfinite(r.sigma) && r.sigma > 0, about());
    FUZZ_CHECK(0 <= r.p5 && r.p5 <= r.p10 && r.p10 <= 100, about());
    FUZZ_CHECK(r.p5 < 96.055 && r.p10 < 98.165, about());

    const int marker = markerLeft(r.p10);
    FUZZ_CHECK(marker >= 0 && marker <= kScaleWidth, about() + ", marker " + std::to_string(marker));

    // As the report prints them; any failure here is the sanitizers'.
    (void)patternText(r.p5, Pattern::TwoDecimals, ".");
    (void)patternText(r.p10, Pattern::TwoDecimals, ",");
}

void checkAdvice(double rischio10, double colesterolo, double ldl, const std::string& acapo)
{
    const std::string base = adviceText(rischio10, colesterolo, ldl, false, acapo);
    const std::string withIschaemia = adviceText(rischio10, colesterolo, ldl, true, acapo);
    const auto about = [&] {
        return "rischio10 " + fuzz::shown(rischio10) + ", colesterolo " + fuzz::shown(colesterolo) + ", ldl "
            + fuzz::shown(ldl) + ", acapo " + fuzz::quoted(acapo) + ": " + fuzz::quoted(base) + " / "
            + fuzz::quoted(withIschaemia);
    };
    FUZZ_CHECK(withIschaemia.starts_with(base), about());
    const std::string added = withIschaemia.substr(base.size());
    FUZZ_CHECK(added.empty() || (added.starts_with(acapo) && added.size() > acapo.size()), about());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Bytes in(data, size);
    RiskInputs inputs;
    inputs.eta = in.take<double>();
    inputs.sistolica = in.take<double>();
    inputs.colesterolo = in.take<double>();
    inputs.hdl = in.take<double>();
    const auto trigliceridi = in.take<double>();
    const auto ldl = in.take<double>();
    auto rischio10 = in.take<double>();
    const std::uint8_t flags = in.byte();
    inputs.maschio = (flags & 0x01) != 0;
    inputs.fumo = (flags & 0x02) != 0;
    inputs.diabete = (flags & 0x04) != 0;
    inputs.ivs = (flags & 0x08) != 0;
    const bool ldl_stimabile = (flags & 0x10) != 0;
    const bool ldl_immesso = (flags & 0x20) != 0;
    const std::string acapo = in.rest();

    if (passesInputTest(inputs.eta, inputs.sistolica, inputs.colesterolo, inputs.hdl, trigliceridi)) {
        checkEstimate(inputs, trigliceridi);
        rischio10 = estimateRisk(inputs).p10;
    }
    checkAdvice(rischio10, inputs.colesterolo, ldl, acapo);
    FUZZ_CHECK(!ldlWarningApplies(ldl_stimabile, ldl_immesso) || (!ldl_stimabile && !ldl_immesso),
        "ldl_stimabile " + std::to_string(ldl_stimabile) + ", ldl_immesso " + std::to_string(ldl_immesso));
    return 0;
}
