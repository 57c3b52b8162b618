// The patient sheet: building its page from the calculator and goals window as they show a
// patient, and that page painted into a PDF in memory at the resolution Qt's printing uses, as
// the print path does before the print system takes it. Goal: both together well under 100 ms.
#include "form/GoalsForm.h"
#include "form/Page.h"
#include "form/PatientSheet.h"
#include "form/Peers.h"
#include "form/Unit1.h"
#include "qt/PagePainter.h"

#include <QApplication>
#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <benchmark/benchmark.h>

namespace {

using namespace dovrina::form;

class QuietDesktop : public Desktop
{
public:
    bool shiftDown() const override { return false; }
    bool moveFocus(bool) override { return false; }
    void showMessage(const std::string&, const std::string&) override { }
    void copyToClipboard(const std::string&) override { }
    std::string decimalSymbol() const override { return ","; }
    void closeWindow() override { }
    Date today() const override { return { 2026, 12, 18 }; }
};

// Man 50, 140 mmHg, 220/45, triglycerides 150, smoker, after F5, with the goals window open.
struct Patient {
    QuietDesktop desktop;
    TForm1 form { desktop };
    GoalsForm goals { desktop };

    Patient()
    {
        const std::pair<Edit*, const char*> typed[] = { { form.Edit1, "50" }, { form.Edit2, "140" },
            { form.Edit3, "220" }, { form.Edit4, "45" }, { form.Edit5, "150" } };
        for (const auto& [field, text] : typed)
            field->userChanged(text);
        form.CheckBox1->userToggled(true);
        form.calcola1->userClicked();
        goals.follow(form);
        goals.open();
    }
};

Patient& patient()
{
    static Patient p;
    return p;
}

page::Page build()
{
    return patientSheet(patient().form, patient().goals.view(), patient().desktop.decimalSymbol(),
        patient().desktop.today(), {});
}

QByteArray pdf(const page::Page& page)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        writer.setResolution(1200);
        QPainter painter(&writer);
        dovrina::qt::paintPage(painter, page, writer.resolution() / 25.4);
    }
    return buffer.data();
}

void BM_BuildSheet(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(build());
}
BENCHMARK(BM_BuildSheet)->Unit(benchmark::kMicrosecond);

void BM_SheetToPdf(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(pdf(build()));
}
BENCHMARK(BM_SheetToPdf)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
