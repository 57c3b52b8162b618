// What a screen reader hears of the window, read as it reads it: each
// control's object through WM_GETOBJECT. Names and descriptions are the
// form's, as on Linux; the rest (role, state) is Windows' own.
#include "ScreenReader.h"
#include "WindowFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Wine's standard object knows the role of an EDIT but calls a BUTTON or a
// STATIC a plain client, with no checked state; Windows says push button,
// check box, static text. Where the two differ, a row expects whatever the
// system's own object says.
constexpr long kWindowsOwn = -1;

struct HeardRow {
    const char* control;
    const char* name;
    const char* description;
    long role;
};

void typeInto(HWND field, const wchar_t* digits)
{
    for (const wchar_t* c = digits; *c; ++c)
        typeChar(field, *c);
}

} // namespace

TEST(Heard, EachControlAtStart)
{
    const HeardRow rows[] = {
        // Windows alone would name each field after the column headings before it.
        { "Edit1", "età  espressa in anni", "età  espressa in anni", ROLE_SYSTEM_TEXT },
        { "Edit2", "pressione sistolica in mmHg", "pressione sistolica in mmHg", ROLE_SYSTEM_TEXT },
        { "Edit3", "colesterolo totale in mg/dl", "colesterolo totale in mg/dl", ROLE_SYSTEM_TEXT },
        { "Edit4", "HDL colesterolo in mg/dl", "HDL colesterolo in mg/dl", ROLE_SYSTEM_TEXT },
        { "Edit5", "trigliceridemia in mg/dl", "trigliceridemia in mg/dl", ROLE_SYSTEM_TEXT },
        { "Edit6", "LDL colesterolo in mg/dl", "LDL colesterolo in mg/dl", ROLE_SYSTEM_TEXT },
        { "GroupBox1", "sesso e fattori di rischio", "sesso del paziente e fattori di rischio", kWindowsOwn },
        { "RadioButton1", "M, sesso maschile", "sesso del paziente", kWindowsOwn },
        { "RadioButton2", "F, sesso femminile", "sesso del paziente", kWindowsOwn },
        { "CheckBox1", "fumo", "barrare se attualmente fuma", kWindowsOwn },
        { "CheckBox2", "diabete", "diabete in atto", kWindowsOwn },
        { "CheckBox3", "IVS", "segni ECG di ipertrofia ventricolare", kWindowsOwn },
        { "CheckBox4", "card. isch.", "paziente con cardiopatia ischemica", kWindowsOwn },
        { "Button1", "calcola", "calcola il rischio e controlla i valori", kWindowsOwn },
        { "Button2", "azzera", "cancella i valori e il referto", kWindowsOwn },
        { "Button3", "copia", "copia il referto negli appunti", kWindowsOwn },
        { "Button4", "chiudi", "chiude il programma", kWindowsOwn },
        { "Memo1", "referto", "stime del rischio a 5 e a 10 anni, LDL stimato e indicazioni sul trattamento",
            ROLE_SYSTEM_TEXT },
        { "Label1",
            "età                 sistolica          colesterolo            HDL             trigliceridi      "
            "        LDL",
            "", kWindowsOwn },
        // No value yet: nothing to hear but what the label stands for.
        { "Label2", "", "pressione sistolica in kPa", kWindowsOwn },
        { "Label3", "", "colesterolo totale in mmol/L", kWindowsOwn },
        { "Label4", "", "HDL colesterolo in mmol/L", kWindowsOwn },
        { "Label5", "", "trigliceridemia in mmol/L", kWindowsOwn },
        { "Label8", "", "LDL colesterolo in mmol/L", kWindowsOwn },
        // One window paints the bars, numbers, title and marker: a chart named by its title.
        { "Shape4", "stima del rischio di eventi cardiovascolari a 10 anni", "", ROLE_SYSTEM_CHART },
    };
    WindowFixture f;
    ScreenReader reader;
    ASSERT_TRUE(reader.ready());
    for (const HeardRow& row : rows) {
        SCOPED_TRACE(row.control);
        const HWND hwnd = f.control(row.control);
        const ScreenReader::Heard heard = reader.hear(hwnd);
        ASSERT_TRUE(heard.found);
        EXPECT_EQ(heard.name, row.name);
        EXPECT_EQ(heard.description, row.description);
        const ScreenReader::Heard windows = reader.standard(hwnd);
        EXPECT_EQ(heard.role, row.role == kWindowsOwn ? windows.role : row.role);
        if (row.role != ROLE_SYSTEM_CHART) {
            EXPECT_EQ(heard.role, windows.role);
        }
        EXPECT_EQ(heard.state, windows.state);
    }
}

TEST(Heard, ValueLabelsAndTheScaleFollowWhatIsTyped)
{
    WindowFixture f;
    ScreenReader reader;
    ASSERT_TRUE(reader.ready());
    const HWND cholesterol = f.control("Edit3");
    typeInto(cholesterol, L"220");
    EXPECT_EQ(reader.hear(f.control("Label3")).name, "5.69 mmol/L");
    EXPECT_EQ(reader.hear(f.control("Label3")).description, "colesterolo totale in mmol/L");
    EXPECT_EQ(reader.hear(cholesterol).description, "colesterolo totale in mg/dl; 5.69 mmol/L");
    EXPECT_EQ(reader.hear(cholesterol).name, "colesterolo totale in mg/dl");

    // An object already handed out reads the value of the moment.
    IAccessible* label = reader.object(f.control("Label3"));
    ASSERT_NE(label, nullptr);
    typeChar(cholesterol, L'\b');
    EXPECT_EQ(reader.hear(label).name, ".57 mmol/L"); // as shown
    SetWindowTextW(cholesterol, L"");
    EXPECT_EQ(reader.hear(label).name, "");
    EXPECT_EQ(reader.hear(cholesterol).description, "colesterolo totale in mg/dl");
    label->Release();

    typeInto(f.control("Edit1"), L"50");
    typeInto(f.control("Edit2"), L"140");
    typeInto(cholesterol, L"220");
    typeInto(f.control("Edit4"), L"45");
    typeInto(f.control("Edit5"), L"150");
    SendMessageW(f.control("CheckBox1"), BM_CLICK, 0, 0);
    EXPECT_EQ(reader.hear(f.control("Label2")).name, "18.67 kPa");
    EXPECT_EQ(reader.hear(f.control("Label8")).name, "3.7 mmol/L");
    EXPECT_EQ(reader.hear(f.control("Edit6")).description, "LDL colesterolo in mg/dl; 3.7 mmol/L");
    const ScreenReader::Heard scale = reader.hear(f.control("Shape4"));
    EXPECT_EQ(scale.description, "rischio a 10 anni: 23.41 %");
    EXPECT_EQ(scale.name, "stima del rischio di eventi cardiovascolari a 10 anni");
}

TEST(Heard, StateIsWindowsOwn)
{
    WindowFixture f;
    ScreenReader reader;
    ASSERT_TRUE(reader.ready());
    EXPECT_NE(reader.hear(f.control("Edit1")).state & STATE_SYSTEM_FOCUSED, 0);
    EXPECT_EQ(reader.hear(f.control("Edit2")).state & STATE_SYSTEM_FOCUSED, 0);
    // Checked, on Windows; Wine's standard object does not say.
    const HWND smoker = f.control("CheckBox1");
    SendMessageW(smoker, BM_CLICK, 0, 0);
    EXPECT_EQ(reader.hear(smoker).state, reader.standard(smoker).state);
    EXPECT_NE(reader.hear(smoker).state & STATE_SYSTEM_FOCUSED, 0);
    EXPECT_EQ(reader.hear(smoker).name, "fumo");
}

// A screen reader may hold an object longer than the window lives.
TEST(Heard, ObjectOutlivingItsWindowFallsBackToWindows)
{
    ScreenReader reader;
    ASSERT_TRUE(reader.ready());
    IAccessible* field = nullptr;
    HWND hwnd = nullptr;
    {
        WindowFixture f;
        hwnd = f.control("Edit3");
        field = reader.object(hwnd);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(reader.hear(field).name, "colesterolo totale in mg/dl");
    }
    EXPECT_FALSE(IsWindow(hwnd));
    const ScreenReader::Heard heard = reader.hear(field);
    EXPECT_NE(heard.name, "colesterolo totale in mg/dl");
    EXPECT_NE(heard.description, "colesterolo totale in mg/dl");
    field->Release();
    EXPECT_EQ(reader.object(hwnd), nullptr);
}

// Other objects than the client area stay Windows' own: the window's frame
// is named by its caption, not by the control's texts.
TEST(Heard, OnlyTheClientAreaIsAnswered)
{
    WindowFixture f;
    ScreenReader reader;
    ASSERT_TRUE(reader.ready());
    EXPECT_EQ(SendMessageW(f.control("Edit3"), WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_WINDOW)), 0);
    EXPECT_EQ(SendMessageW(f.control("Edit3"), WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_VSCROLL)), 0);
}

// A start that no screen reader asks about loads neither COM nor oleacc.dll
// before the window shows: they would delay the first paint. In a child
// process, where nothing else has loaded them. (Wine's input method starts
// COM itself once a window is active, loading ole32.dll then.)
TEST(Heard, NothingOfItLoadsBeforeAScreenReaderAsks)
{
    auto loaded = [](std::initializer_list<const wchar_t*> dlls) {
        for (const wchar_t* dll : dlls)
            if (GetModuleHandleW(dll))
                return true;
        return false;
    };
    EXPECT_EXIT(
        {
            dovrina::win32::Window window(false);
            if (loaded({ L"ole32.dll", L"combase.dll", L"oleacc.dll", L"oleaut32.dll", L"rpcrt4.dll" }))
                std::exit(1);
            window.show(SW_SHOWNORMAL);
            SetForegroundWindow(window.hwnd());
            typeInto(window.control("Edit3"), L"220");
            MSG msg {};
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
                if (!window.translate(msg)) {
                    TranslateMessage(&msg);
                    DispatchMessageW(&msg);
                }
            std::exit(loaded({ L"oleacc.dll", L"oleaut32.dll" }) ? 2 : 0);
        },
        testing::ExitedWithCode(0), "");
}
