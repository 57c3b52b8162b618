// A scored list as its window shows it: filters, sorting, counts and the chart's bands.
#include "list/Table.h"
#include "common/PracticeLists.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace dovrina::list;

namespace {

// Surname, sex, age, systolic, total, HDL, triglycerides, smoker, statin.
const std::string kList = "Cognome;Sesso;Età;PAS;CT;HDL;TG;Fumo;Diabete;IVS;Cardiopatia ischemica;Statina\r\n"
                          "Rossi;M;50;140;220;45;150;sì;no;no;no;no\r\n" // 23,41 %; CUORE 6,2
                          "bianchi;F;40;110;160;70;100;no;no;no;no;no\r\n" // 0,69 %
                          "Àlberti;M;68;180;300;35;200;sì;sì;no;no;sì\r\n" // 75,29 %; CUORE over 10
                          "Verdi;M;80;140;220;45;150;no;no;no;no;no\r\n" // refused: age
                          "alberti;F;53;150;148;54;150;sì;sì;no;no;no\r\n"; // 27,36 %; CUORE 3,6

// Each test gets a fresh table, so its filters and sorting reach no other test. EXPECT is used
// because ASSERT cannot stand in a function that returns a value.
Table table()
{
    practice::Read r = practice::readList(kList, 0, { 2026, 12, 18 });
    EXPECT_TRUE(r.ok) << r.error;
    return Table(r.header, r.rows, r.decimal, true);
}

// The row index is a position among the shown rows, not in the file, so the result reflects both
// the filter and the sort order.
std::vector<std::string> column(const Table& t, std::size_t c)
{
    std::vector<std::string> cells;
    for (std::size_t i = 0; i < t.shownCount(); ++i)
        cells.push_back(t.cell(i, c, ","));
    return cells;
}

constexpr std::size_t kSurname = 0;
constexpr std::size_t kAge = 2;
// kList has twelve columns, 0 to 11. A column added there moves this index and the count of 12
// expected below.
constexpr std::size_t kAdded = 12; // the first added column
constexpr std::size_t kTenYears = kAdded + 1;

TEST(Table, ShowsTheFilesColumnsThenTheAddedOnes)
{
    const Table t = table();
    EXPECT_EQ(t.columnCount(), 12u + kColumns);
    EXPECT_EQ(t.heading(kSurname), "Cognome");
    EXPECT_EQ(t.heading(kTenYears), "Framingham 10 anni");
    EXPECT_EQ(t.heading(kAdded + kColumns - 1), "esito");
    // The refused patient keeps its row, with an empty cell.
    EXPECT_EQ(column(t, kTenYears), (std::vector<std::string> { "23,41", "0,69", "75,29", "", "27,36" }));
    EXPECT_EQ(t.countsText(), "5 pazienti, 5 mostrati");
    EXPECT_EQ(withThousands(1523), "1.523");
    EXPECT_EQ(withThousands(1000000), "1.000.000");
    EXPECT_EQ(withThousands(999), "999");
}

TEST(Table, FiltersAndCounts)
{
    Table t = table();
    // Rossi (23,41), Àlberti (75,29) and alberti (27,36) reach 20; bianchi (0,69) does not, and
    // Verdi has no value to compare.
    t.filter({ .framingham20 = true, .search = {} });
    EXPECT_EQ(column(t, kSurname), (std::vector<std::string> { "Rossi", "Àlberti", "alberti" }));
    EXPECT_EQ(t.countsText(), "5 pazienti, 3 mostrati");
    // Conditions add up: of the three above only Àlberti is also over 10 on CUORE.
    t.filter({ .framingham20 = true, .cuore10 = true, .search = {} });
    EXPECT_EQ(column(t, kSurname), (std::vector<std::string> { "Àlberti" }));
    // Each call replaces the whole filter, so bianchi and Verdi, hidden by the earlier ones, are
    // back.
    t.filter({ .withoutStatin = true, .search = {} });
    EXPECT_EQ(column(t, kSurname), (std::vector<std::string> { "Rossi", "bianchi", "Verdi", "alberti" }));
    // The search ignores case and accents, in the file's own cells only.
    t.filter({ .search = "ALBÈRTI" });
    EXPECT_EQ(column(t, kSurname), (std::vector<std::string> { "Àlberti", "alberti" }));
    // This figure is Rossi's, but it stands in an added column, so the search finds nothing.
    t.filter({ .search = "23,41" });
    EXPECT_EQ(t.shownCount(), 0u);
}

TEST(Table, SortsNumbersByValueTextsInItalianOrderRowsWithoutAValueLast)
{
    Table t = table();
    t.sortBy(kTenYears, true);
    EXPECT_EQ(column(t, kTenYears), (std::vector<std::string> { "0,69", "23,41", "27,36", "75,29", "" }));
    // Descending is not the ascending list reversed: the empty cell stays at the end both ways.
    t.sortBy(kTenYears, false);
    EXPECT_EQ(column(t, kTenYears), (std::vector<std::string> { "75,29", "27,36", "23,41", "0,69", "" }));
    t.sortBy(kAge, true); // the file's numbers, by value
    EXPECT_EQ(column(t, kAge), (std::vector<std::string> { "40", "50", "53", "68", "80" }));
    // An accent only separates names that are otherwise equal, so Àlberti follows alberti and not
    // Verdi.
    t.sortBy(kSurname, true);
    EXPECT_EQ(column(t, kSurname),
        (std::vector<std::string> { "alberti", "Àlberti", "bianchi", "Rossi", "Verdi" }));
    // Sorted and filtered together.
    t.filter({ .framingham20 = true, .search = {} });
    // The filter keeps the sort made before it; file order would put Rossi first.
    EXPECT_EQ(column(t, kSurname), (std::vector<std::string> { "alberti", "Àlberti", "Rossi" }));
}

TEST(Table, BandsFollowTheFilters)
{
    Table t = table();
    Bands b = t.bands();
    // Rossi and alberti share the middle band. The sum is 4 for 5 patients, as Verdi has no score
    // to place.
    EXPECT_EQ(b.calculator, (std::vector<long> { 1, 2, 1 })); // below 20, 20-30, 30 and over
    EXPECT_EQ(b.cuore, (std::vector<long> { 2, 1, 0, 0, 0, 1 }));
    t.filter({ .cuore10 = true, .search = {} });
    // The counts in b date from the earlier call, so they are asked for again after filtering.
    b = t.bands();
    EXPECT_EQ(b.calculator, (std::vector<long> { 0, 0, 1 }));
}

} // namespace
