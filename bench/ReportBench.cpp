// One full evaluation behind a report: the model, the marker, the advice and
// every text a report and the SI labels show. Runs on every keystroke, often twice.
#include "core/Advice.h"
#include "core/NumberReader.h"
#include "core/PatternText.h"
#include "core/PlainText.h"
#include "core/RiskModel.h"
#include "core/Units.h"

#include <benchmark/benchmark.h>

using namespace dovrina::core;

// Times the same patient two ways: first from typed text through parsing, the input test, the
// estimate and the formatted texts, then as the bare estimate on ready numbers. The gap between
// the two figures is what everything around the model costs. Each result goes to DoNotOptimize,
// since an unused one could be compiled away.
static void BM_FullReport(benchmark::State& state)
{
    for (auto _ : state) {
        RiskInputs in {
            .eta = readNumber("50", "."),
            .sistolica = readNumber("140", "."),
            .colesterolo = readNumber("220", "."),
            .hdl = readNumber("45", "."),
            .maschio = true,
            .fumo = true,
        };
        double trig = readNumber("150", ".");
        // The answer is consumed but not branched on, so the steps below are timed whatever it is.
        benchmark::DoNotOptimize(passesInputTest(in.eta, in.sistolica, in.colesterolo, in.hdl, trig));
        RiskEstimate r = estimateRisk(in);
        // LDL makes a round trip through its plain text, so the label and the advice use the
        // number as written: 220 - 45 - 150/5 = 145.
        double ldl = readNumber(plainText(friedewald(in.colesterolo, in.hdl, trig), "."), ".");
        benchmark::DoNotOptimize(patternText(r.p5, Pattern::TwoDecimals, "."));
        benchmark::DoNotOptimize(patternText(r.p10, Pattern::TwoDecimals, "."));
        benchmark::DoNotOptimize(patternText(ldl, Pattern::OneDecimal, "."));
        benchmark::DoNotOptimize(patternText(toSi(in.sistolica, kKPaPerMmHg), Pattern::TwoDecimals, "."));
        benchmark::DoNotOptimize(
            patternText(toSi(in.colesterolo, kCholesterolMmolPerMgDl), Pattern::TwoDecimals, "."));
        benchmark::DoNotOptimize(
            patternText(toSi(trig, kTriglyceridesMmolPerMgDl), Pattern::TwoDecimals, "."));
        benchmark::DoNotOptimize(markerLeft(r.p10));
        benchmark::DoNotOptimize(adviceText(r.p10, in.colesterolo, ldl, true, "\r\n"));
    }
}
BENCHMARK(BM_FullReport);

static void BM_RiskModelOnly(benchmark::State& state)
{
    const RiskInputs in {
        .eta = 50, .sistolica = 140, .colesterolo = 220, .hdl = 45, .maschio = true, .fumo = true
    };
    for (auto _ : state) {
        // The inputs are constants; this barrier is meant to keep the estimate from being computed
        // once, ahead of the loop.
        benchmark::DoNotOptimize(in);
        benchmark::DoNotOptimize(estimateRisk(in));
    }
}
BENCHMARK(BM_RiskModelOnly);
