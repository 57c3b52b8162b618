// A practice list read, scored and written back: columns by name, cell values, dialects, and
// nothing lost or reordered whatever the pieces the file comes in.
#include "list/PracticeList.h"
#include "common/PracticeLists.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using namespace dovrina;
using namespace dovrina::list;

namespace {

// A fixed day keeps the ages worked out from birth dates the same whenever the tests run.
constexpr form::Date kToday { 2026, 12, 18 };

// Reads `bytes` in pieces of `piece` bytes (0: whole), then writes it back as the export does.
practice::Read readList(std::string_view bytes, std::size_t piece = 0)
{
    return practice::readList(bytes, piece, kToday);
}

// The symbol must match the file's decimals: a list with decimal points needs "." passed in, as
// the comma is the default.
std::string added(const Row& row, Column c, std::string_view symbol = ",")
{
    return addedText(row, c, symbol);
}

// Has neither an LDL nor a treatment column, so rows under it rely on the estimate and count as
// untreated.
const std::string kHeader = "Cognome;Sesso;Età;PAS;Colesterolo totale;HDL;Trigliceridi;Fumo;Diabete;IVS;"
                            "Cardiopatia ischemica\r\n";

TEST(PracticeList, ColumnsAreFoundByNameWhateverTheirSpelling)
{
    // Case, dots, underscores and extra spaces do not count in a name. The first column is unknown
    // to the list but keeps its place, so the sex is at 1 and not at 0.
    const Columns c = findColumns({ "Cod. fiscale", "SESSO", "età", "P.A.S.", "C.T.", "hdl ", "T_G", "L.D.L.",
        "Fumo", "diabete", "I.V.S.", "Cardiopatia  ischemica", "Terapia antipertensiva", "Statina" });
    EXPECT_EQ(c.missing, "");
    EXPECT_EQ(c.of(Field::Sex), 1);
    EXPECT_EQ(c.of(Field::Systolic), 3);
    EXPECT_EQ(c.of(Field::Total), 4);
    EXPECT_EQ(c.of(Field::Triglycerides), 6);
    EXPECT_EQ(c.of(Field::Ldl), 7);
    EXPECT_EQ(c.of(Field::Statin), 13);
    // A column that was found can be asked for even when others are missing.
    EXPECT_EQ(
        findColumns({ "Pressione sistolica", "colesterolo totale", "Data di nascita" }).of(Field::Systolic),
        0);

    // The first required column missing, in the window's words.
    const Record all = { "sesso", "eta", "sistolica", "ct", "hdl", "tg", "fumo", "diabete", "ivs",
        "cardiopatia ischemica" };
    EXPECT_EQ(findColumns(all).missing, "");
    Record noSystolic = all;
    noSystolic.erase(noSystolic.begin() + 2);
    EXPECT_EQ(findColumns(noSystolic).missing,
        "Nel file manca la colonna della pressione sistolica (sistolica, PAS).");
    // A date of birth can take the place of the age, but "anni" is not accepted as a name for it.
    Record birthDate = all;
    birthDate[1] = "data di nascita";
    EXPECT_EQ(findColumns(birthDate).missing, "");
    birthDate[1] = "anni";
    EXPECT_EQ(findColumns(birthDate).missing, "Nel file manca la colonna dell'età (età, data di nascita).");
}

TEST(PracticeList, CellValues)
{
    for (const char* man : { "M", "m", "maschio", "Uomo", " 1 " })
        EXPECT_EQ(maleFrom(man), true) << man;
    for (const char* woman : { "F", "femmina", "DONNA", "2" })
        EXPECT_EQ(maleFrom(woman), false) << woman;
    // The whole word has to match: "maschile" begins like "maschio" and is still refused. An empty
    // sex is unknown, while an empty yes-or-no cell further down means no.
    for (const char* other : { "", "x", "3", "maschile" })
        EXPECT_EQ(maleFrom(other), std::nullopt) << other;
    for (const char* yes : { "sì", "SI", "s", "x", "X", "1", "vero", "true" })
        EXPECT_EQ(yesFrom(yes), true) << yes;
    for (const char* no : { "", " ", "no", "N", "0", "falso", "FALSE" })
        EXPECT_EQ(yesFrom(no), false) << no;
    // "2" stands for a woman in the sex column but means nothing as a yes or no.
    for (const char* other : { "forse", "2", "?" })
        EXPECT_EQ(yesFrom(other), std::nullopt) << other;

    // 2026 - 1976 = 50, reached on the very day; a birthday one day later still gives 49.
    EXPECT_EQ(ageFrom("18/12/1976", kToday), 50); // the birthday today
    EXPECT_EQ(ageFrom("19/12/1976", kToday), 49);
    EXPECT_EQ(ageFrom("1-1-2000", kToday), 26);
    EXPECT_EQ(ageFrom("29/02/2000", { 2027, 2, 28 }), 26); // a leap day's birthday comes on 1 March
    // Refused are days that do not exist, such as 29 February 1999, dates that lack a part or put
    // the year first, and a birth after today.
    for (const char* bad :
        { "", "31/02/1970", "29/02/1999", "12/1970", "1970-01-01", "01/01/2027", "aa/bb/cccc" })
        EXPECT_EQ(ageFrom(bad, kToday), std::nullopt) << bad;
}

TEST(PracticeList, EveryRowInOrderItsCellsUntouched)
{
    const std::string file = kHeader + "Rossi;M;50;140;220;45;150;sì;no;no;no\r\n"
        + "\r\n" // a blank line: no row
        + "\"Bianchi; Anna\";F;80;140;220;45;150;no;no;no;no\r\n"
        + "Verdi;?;50;140;220;45;150;no;no;no;no\r\n" + "Neri;F;40;110;160;70;100;forse;no;no;no\r\n"
        + "Corti;M\r\n";
    const practice::Read r = readList(file);
    ASSERT_TRUE(r.ok) << r.error;
    // Six lines follow the header, and the blank one makes no row, so Bianchi is row 1.
    ASSERT_EQ(r.rows.size(), 5u);
    EXPECT_EQ(r.rows[1].cells[0], "Bianchi; Anna");
    EXPECT_EQ(added(r.rows[0], Column::TenYears), "23,41");
    EXPECT_EQ(added(r.rows[0], Column::Cuore), "6,2");
    EXPECT_EQ(added(r.rows[0], Column::Outcome), "");
    // The calculator's message for the first value it refuses, and nothing else.
    EXPECT_EQ(added(r.rows[1], Column::Outcome), "valore età non indicato o fuori range: 32 - 72");
    // A refused row keeps its score cells empty, so the message is not read beside a figure.
    EXPECT_EQ(added(r.rows[1], Column::TenYears), "");
    // A box the calculator has no state for.
    EXPECT_EQ(added(r.rows[2], Column::Outcome), "valore sesso non riconosciuto: ?");
    EXPECT_EQ(added(r.rows[3], Column::Outcome), "valore fumo non riconosciuto: forse");
    // A short row: its missing values read as empty fields.
    EXPECT_EQ(r.rows[4].cells.size(), 2u);
    EXPECT_EQ(added(r.rows[4], Column::Outcome), "valore età non indicato o fuori range: 32 - 72");

    // Written back: the same bytes for the file's own cells, the added columns after them.
    std::istringstream lines(r.written);
    // getline cuts at the LF and leaves the CR, which is why the expected lines end in "\r".
    std::string line;
    std::getline(lines, line);
    EXPECT_TRUE(
        line.ends_with(";Cardiopatia ischemica;Framingham 5 anni;Framingham 10 anni;LDL usato;statine;"
                       "età cardiovascolare;CUORE 10 anni;classe CUORE;esito\r"));
    std::getline(lines, line);
    EXPECT_EQ(line, "Rossi;M;50;140;220;45;150;sì;no;no;no;11,08;23,41;145;sì;oltre 74 anni;6,2;II;\r");
    std::getline(lines, line);
    // The name contains the separator, so it has to be quoted again, or it would read back as two
    // cells.
    EXPECT_TRUE(line.starts_with("\"Bianchi; Anna\";F;80;")) << line;
    const practice::Read back = readList(r.written);
    // The loops index both lists by the same row, so the counts must agree first. Only the
    // original number of cells is compared, because the rows read back also hold the added
    // columns.
    ASSERT_EQ(back.rows.size(), r.rows.size());
    for (std::size_t i = 0; i < r.rows.size(); ++i)
        for (std::size_t c = 0; c < r.rows[i].cells.size(); ++c)
            EXPECT_EQ(back.rows[i].cells[c], r.rows[i].cells[c]);
}

TEST(PracticeList, DialectsAreReadAndWrittenBackAsTheyCame)
{
    // Commas: decimal points; LF; no byte-order mark.
    const practice::Read comma
        = readList("sesso,eta,pas,ct,hdl,tg,ldl,fumo,diabete,ivs,cardiopatia ischemica\n"
                   "M,50,140.5,220,45,450,131.5,si,no,no,no\n");
    ASSERT_TRUE(comma.ok) << comma.error;
    EXPECT_EQ(comma.dialect.separator, ',');
    EXPECT_EQ(comma.decimal, ".");
    EXPECT_EQ(comma.dialect.lineEnd, "\n");
    EXPECT_EQ(added(comma.rows[0], Column::LdlUsed, comma.decimal), "131.5"); // typed, as no estimate applies
    // The file's own cells have 131.5 followed by an unaccented "si", so this match can only be
    // the added LDL cell with the statin answer after it.
    EXPECT_NE(comma.written.find(",131.5,sì,"), std::string::npos) << comma.written;

    // Semicolons with decimal points, a byte-order mark, Windows-1252 elsewhere.
    const practice::Read points
        = readList(std::string(kByteOrderMark) + kHeader + "Rè;M;50;140.5;220;45;150;1;0;0;0\r\n");
    ASSERT_TRUE(points.ok) << points.error;
    // The decimal point is learnt from the cell 140.5; the semicolon alone would not tell.
    EXPECT_EQ(points.decimal, ".");
    EXPECT_TRUE(points.dialect.byteOrderMark);
    // The mark must not stick to the first name, or that column would no longer be found by it.
    EXPECT_EQ(points.header[0], "Cognome");
    EXPECT_TRUE(points.written.starts_with(std::string(kByteOrderMark) + "Cognome;"));

    std::string latin = kHeader + "R\xE8;M;50;140;220;45;150;s\xEC;no;no;no\r\n";
    // kHeader is UTF-8, where "Età" takes four bytes, à being two of them. Left as it is, the name
    // would be read as Windows-1252 with two wrong letters, and the age column would be missing.
    latin.replace(latin.find("Et\xC3\xA0"), 4, "Et\xE0");
    const practice::Read cp1252 = readList(latin);
    ASSERT_TRUE(cp1252.ok) << cp1252.error;
    // Cells are held as UTF-8 whatever the file uses; the checks on the written text below show
    // the way back.
    EXPECT_EQ(cp1252.rows[0].cells[0], "Rè");
    EXPECT_EQ(added(cp1252.rows[0], Column::Statins), "sì");
    EXPECT_NE(cp1252.written.find("R\xE8;M;"), std::string::npos); // written back in its own code page
    EXPECT_NE(cp1252.written.find(";s\xEC;"), std::string::npos);

    // Tabs; a lone CR ends the lines.
    const practice::Read tabs
        = readList("sesso\teta\tpas\tct\thdl\ttg\tfumo\tdiabete\tivs\tcardiopatia ischemica\r"
                   "F\t53\t142\t148\t54\t150\tx\tx\t\t\r");
    ASSERT_TRUE(tabs.ok) << tabs.error;
    EXPECT_EQ(tabs.dialect.separator, '\t');
    EXPECT_EQ(tabs.dialect.lineEnd, "\r");
    // Untreated, as the file has no treatment column (6,3 treated, as the official calculator says).
    EXPECT_EQ(added(tabs.rows[0], Column::Cuore), "3,6");
}

TEST(PracticeList, FilesThatAreNoListSayWhy)
{
    EXPECT_EQ(readList("").error, "Il file è vuoto: manca la riga di intestazione.");
    // Blank lines make no record, so a file of nothing else has no header either.
    EXPECT_EQ(readList("\r\n\r\n").error, "Il file è vuoto: manca la riga di intestazione.");
    // The length is given so that the zero byte gets into the text; it is what marks the file as
    // not being text.
    EXPECT_EQ(readList(std::string("sesso;eta\0;x\n", 14)).error, "Il file non è un file di testo.");
    // Without a header the first row of values is taken for one, and the first required name is
    // not in it.
    EXPECT_EQ(readList("50;140;220\n").error, "Nel file manca la colonna del sesso (sesso).");
}

TEST(PracticeList, AnyPiecesGiveTheSameRows)
{
    std::string file = kHeader;
    std::mt19937 random { std::random_device {}() };
    // Ages run from 30 to 74 and triglycerides from 50 to 549, so refused rows and both sides of
    // the limit for the estimate turn up. Six rows in seven have a decimal comma.
    for (int i = 0; i < 300; ++i)
        file += "P" + std::to_string(i) + ";" + (random() % 2 ? "M" : "F") + ";"
            + std::to_string(30 + random() % 45) + ";" + std::to_string(90 + random() % 120) + ";"
            + std::to_string(130 + random() % 200) + ";" + std::to_string(20 + random() % 80) + ";"
            + std::to_string(50 + random() % 500) + (i % 7 ? ",5" : "") + ";no;sì;no;no\r\n";
    const practice::Read whole = readList(file);
    // These two checks come first because two readings that failed alike would also be equal.
    ASSERT_TRUE(whole.ok) << whole.error;
    ASSERT_EQ(whole.rows.size(), 300u);
    const std::size_t piece = 1 + random() % 97;
    const practice::Read pieces = readList(file, piece);
    // The written text holds the cells, the scores and their order, so one comparison covers them
    // all. The piece size is printed because it changes with each run.
    EXPECT_EQ(pieces.written, whole.written) << "pieces of " << piece << " bytes";
}

} // namespace
