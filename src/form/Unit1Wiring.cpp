// TForm1's construction: its controls from the layout, and which handler each
// event of each control runs.
#include "form/Unit1.h"

#include "form/Layout.h"
#include "form/ads_sendkeys.h"

using namespace dovrina::form;

// The order of the steps counts: controls first, then the radio group and the handlers, and
// FormCreate at the end. The public pointers only refer to the controls; m_components owns them.
TForm1::TForm1(Desktop& desktop)
    : m_desktop(desktop)
{
    Memo1 = make<Memo>("Memo1");
    Button1 = make<Button>("Button1");
    Edit1 = make<Edit>("Edit1");
    Edit2 = make<Edit>("Edit2");
    Edit3 = make<Edit>("Edit3");
    Edit4 = make<Edit>("Edit4");
    Edit5 = make<Edit>("Edit5");
    Edit6 = make<Edit>("Edit6");
    Label1 = make<Component>("Label1");
    GroupBox1 = make<Component>("GroupBox1");
    RadioButton1 = make<RadioButton>("RadioButton1");
    RadioButton2 = make<RadioButton>("RadioButton2");
    CheckBox1 = make<CheckBox>("CheckBox1");
    CheckBox2 = make<CheckBox>("CheckBox2");
    CheckBox3 = make<CheckBox>("CheckBox3");
    Shape1 = make<Shape>("Shape1");
    Shape2 = make<Shape>("Shape2");
    Shape3 = make<Shape>("Shape3");
    Label2 = make<Label>("Label2");
    Label3 = make<Label>("Label3");
    Label4 = make<Label>("Label4");
    Label5 = make<Label>("Label5");
    Button2 = make<Button>("Button2");
    Label6 = make<Component>("Label6");
    MainMenu1 = make<Component>("MainMenu1");
    opzioni1 = make<Component>("opzioni1");
    azzera1 = make<MenuItem>("azzera1");
    calcola1 = make<MenuItem>("calcola1");
    copia1 = make<MenuItem>("copia1");
    Esci1 = make<MenuItem>("Esci1");
    Button3 = make<Button>("Button3");
    Button4 = make<Button>("Button4");
    Shape4 = make<Shape>("Shape4");
    Label7 = make<Component>("Label7");
    CheckBox4 = make<CheckBox>("CheckBox4");
    Label8 = make<Label>("Label8");
    strumenti1 = make<Component>("strumenti1");
    obiettivi1 = make<MenuItem>("obiettivi1");
    cuore1 = make<MenuItem>("cuore1");
    info1 = make<Component>("info1");
    Dovrina1 = make<MenuItem>("Dovrina1");

    RadioButton::group({ RadioButton1, RadioButton2 });
    // Must precede FormCreate: checking RadioButton1 there sets maschio only through the wired
    // handler. Without it "M" would show as checked while maschio stayed false.
    wireEvents();
    Form1 = this;
    // Gives the Tab sent by the Enter key handlers a window to act on. The desktop is held by
    // reference and has to outlive the form.
    setKeyboardInput(&m_desktop);
    // Only once every control is in place.
    FormCreate(nullptr);
}

TForm1::~TForm1()
{
    // Withdrawn so that no later keystroke goes to a desktop that may be gone.
    setKeyboardInput(nullptr);
    // If another form has been built since, Form1 points to that one and is left alone.
    if (Form1 == this)
        Form1 = nullptr;
}

// Each control takes what the handlers rely on from the layout: its length
// limit, the designed text of the report, the designed place of a shape.
template <typename T> T* TForm1::make(std::string_view name)
{
    // The name must exist in the layout for an Edit, a Memo or a Shape, since their entry is read
    // below.
    const layout::Control* designed = layout::find(name);
    auto owned = std::make_unique<T>(std::string(name));
    T* control = owned.get();
    // Decided at compile time, so a control type without the setter still compiles.
    if constexpr (std::is_same_v<T, Edit> || std::is_same_v<T, Memo>)
        control->setMaxLength(designed->maxLength);
    if constexpr (std::is_same_v<T, Memo>)
        control->setText(std::string(designed->caption));
    if constexpr (std::is_same_v<T, Shape>)
        control->setLeft(designed->rect.left);
    // Moves the ownership, not the control: the returned pointer stays valid while the vector
    // grows, until the form is destroyed.
    m_components.push_back(std::move(owned));
    return control;
}

TForm1::Component* TForm1::component(std::string_view name) const
{
    for (const auto& owned : m_components)
        if (owned->name() == name)
            return owned.get();
    // Reached for a name no control has; callers have to test for it.
    return nullptr;
}

void TForm1::wireEvents()
{
    // Handlers that can change the patient's values are wrapped in observed, so the side windows
    // follow them. The key handlers are not: they only filter the key or move the focus.
    Edit1->onChange = observed([this] { Edit1Change(Edit1); });
    Edit2->onChange = observed([this] { Edit2Change(Edit2); });
    Edit3->onChange = observed([this] { Edit3Change(Edit3); });
    Edit4->onChange = observed([this] { Edit4Change(Edit4); });
    Edit5->onChange = observed([this] { Edit5Change(Edit5); });
    Edit6->onChange = observed([this] { Edit6Change(Edit6); });
    Edit1->onKeyPress = [this](char& key) { Edit1KeyPress(Edit1, key); };
    Edit2->onKeyPress = [this](char& key) { Edit2KeyPress(Edit2, key); };
    Edit3->onKeyPress = [this](char& key) { Edit3KeyPress(Edit3, key); };
    Edit4->onKeyPress = [this](char& key) { Edit4KeyPress(Edit4, key); };
    Edit5->onKeyPress = [this](char& key) { Edit5KeyPress(Edit5, key); };
    Edit6->onKeyPress = [this](char& key) { Edit5KeyPress(Edit6, key); }; // shared with Edit5

    RadioButton1->onClick = observed([this] { RadioButton1Click(RadioButton1); });
    RadioButton2->onClick = observed([this] { RadioButton2Click(RadioButton2); });
    RadioButton1->onKeyPress = [this](char& key) { RadioButton1KeyPress(RadioButton1, key); };
    RadioButton2->onKeyPress = [this](char& key) { RadioButton2KeyPress(RadioButton2, key); };
    CheckBox1->onClick = observed([this] { CheckBox1Click(CheckBox1); });
    CheckBox2->onClick = observed([this] { CheckBox2Click(CheckBox2); });
    CheckBox3->onClick = observed([this] { CheckBox3Click(CheckBox3); });
    CheckBox4->onClick = observed([this] { CheckBox4Click(CheckBox4); });
    CheckBox1->onKeyPress = [this](char& key) { CheckBox1KeyPress(CheckBox1, key); };
    CheckBox2->onKeyPress = [this](char& key) { CheckBox2KeyPress(CheckBox2, key); };
    CheckBox3->onKeyPress = [this](char& key) { CheckBox3KeyPress(CheckBox3, key); };
    // CheckBox4 has no key handler, as the calculator never gave it one: Enter on it stays
    // there instead of moving on to "calcola". Kept, since users' habits rely on it.

    Button1->onClick = observed([this] { Button1Click(Button1); });
    Button2->onClick = observed([this] { Button2Click(Button2); });
    // Copying and closing leave the calculator state alone, so these two are not observed.
    Button3->onClick = [this] { Button3Click(Button3); };
    Button4->onClick = [this] { Button4Click(Button4); };

    // Not observed itself: it presses Button2, whose own handler is. The same holds for calcola1
    // and Button1.
    azzera1->onClick = [this] { azzera1Click(azzera1); };
    calcola1->onClick = [this] { calcola1Click(calcola1); };
    copia1->onClick = [this] { copia1Click(copia1); };
    Esci1->onClick = [this] { Esci1Click(Esci1); };
    Dovrina1->onClick = [this] { Dovrina1Click(Dovrina1); };
}

std::function<void()> TForm1::observed(std::function<void()> handler)
{
    // Nested handlers give one notice, not several. Typing triglycerides enters Edit5's handler at
    // depth 1; the estimate written to Edit6 enters a second at depth 2, which returns to 1 and
    // stays silent; the first then returns to 0 and notifies once, with the state complete.
    return [this, handler = std::move(handler)] {
        // Restored however the handler leaves: an error shown by the front end must not
        // silence every later notice.
        struct Depth {
            int& depth;
            explicit Depth(int& d)
                : depth(++d)
            { }
            ~Depth() { --depth; }
        };
        {
            // The inner block ends its life before the test below; otherwise the depth would still
            // be at least 1 there and no notice would go out. If the handler throws, the depth is
            // restored but the notice is skipped.
            Depth inside(m_handlerDepth);
            handler();
        }
        if (m_handlerDepth == 0)
            stateChanged();
    };
}

void TForm1::stateChanged()
{
    // Observers run in the order they were added, at depth 0 after a handler. One that changes an
    // observed control starts another round, and one that adds an observer here would upset the
    // loop.
    for (const auto& observer : m_stateObservers)
        observer();
}

void TForm1::addStateObserver(std::function<void()> observer)
{
    // There is no way to remove an observer, so what it captures must last as long as the form can
    // still call it.
    m_stateObservers.push_back(std::move(observer));
}

void TForm1::addClearObserver(std::function<void()> observer)
{
    // Called from Button2Click only, ahead of the state observers for the same command.
    m_clearObservers.push_back(std::move(observer));
}
