#pragma once

// The calculator window TForm1, without any toolkit.
//
// Layers: dovrina_core (src/core) holds every rule that decides a digit;
// this form (src/form) holds the window's controls as plain objects and every
// handler; a front end (src/qt on Linux, src/win32 on Windows) shows the
// controls with real widgets through their peers and tells the form what the
// user did. The names are the
// calculator's own (TForm1, Edit3, calcola, criteri...), kept on purpose so
// the code reads against the window it drives; src/form/Layout.cpp says what
// each control is.
//
// State: the patient's values live in the module-level variables declared
// below, not in the form, and last the whole run.
//
// Cascade: writing a control from code runs that control's handler at once,
// before the write returns, and only when the text or state really changes.
// The handlers nest through it (a lipid field's handler -> calcola_ldl ->
// write of Edit6 -> Edit6Change -> calcola -> criteri), so the order of the
// writes in Unit1.cpp is behaviour, not style.

#include "core/RiskModel.h"
#include "form/Controls.h"
#include "form/Peers.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// How the report's first lines begin; the patient sheet finds them by these to say them its own way.
inline constexpr std::string_view kReportFiveYears = "Stima rischio CV a 5  anni : ";
inline constexpr std::string_view kReportTenYears = "Stima rischio CV a 10 anni: ";
inline constexpr std::string_view kReportLdl = "stima valore colesterolo LDL : ";

// Calculator state (0, false and empty at start; never saved).
extern std::string acapo; // line break of the report and the notice: CR LF
extern double eta; // years
extern double colesterolo; // mg/dl
extern double hdl; // mg/dl
extern double trigliceridi; // mg/dl
extern double ldl; // mg/dl, estimated or typed in
extern double sistolica; // mmHg
extern double rischio10; // percent, 10-year risk of the last report
extern bool maschio;
extern bool diabete;
extern bool fumo;
extern bool ivs;
extern bool card_isch;
extern bool ldl_stimabile; // triglycerides below 400: the Friedewald estimate applies
extern bool ldl_immesso; // the current report was made with a typed LDL and no estimate

// The risk model's inputs as the calculator state holds them now: the report's and the goals'.
dovrina::core::RiskInputs riskInputs();

// Puts every value of the calculator state back to its start value.
void resetCalculatorState();

class TForm1
{
public:
    using Component = dovrina::form::Component;

    // Builds every control from the layout and runs FormCreate. The front end
    // then attaches its peers, which show what the controls hold.
    explicit TForm1(dovrina::form::Desktop& desktop);
    ~TForm1();
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    dovrina::form::Memo* Memo1; // the report, with the statin advice
    dovrina::form::Button* Button1; // "calcola": checks every value, then the report
    dovrina::form::Edit* Edit1; // age, years
    dovrina::form::Edit* Edit2; // systolic pressure, mmHg
    dovrina::form::Edit* Edit3; // total cholesterol, mg/dl
    dovrina::form::Edit* Edit4; // HDL cholesterol, mg/dl
    dovrina::form::Edit* Edit5; // triglycerides, mg/dl
    dovrina::form::Edit* Edit6; // LDL cholesterol, mg/dl; the estimate is written here too
    dovrina::form::Component* Label1; // column headings
    dovrina::form::Component* GroupBox1; // frame around sex and risk factors
    dovrina::form::RadioButton* RadioButton1; // "M", male
    dovrina::form::RadioButton* RadioButton2; // "F", female
    dovrina::form::CheckBox* CheckBox1; // "fumo", current smoker
    dovrina::form::CheckBox* CheckBox2; // "diabete", diabetes
    dovrina::form::CheckBox* CheckBox3; // "IVS", ECG signs of left-ventricular hypertrophy
    dovrina::form::Shape* Shape1; // red band of the scale, 30-100 %
    dovrina::form::Shape* Shape2; // green band, 0-20 %
    dovrina::form::Shape* Shape3; // yellow band, 20-30 %
    dovrina::form::Label* Label2; // systolic pressure in kPa
    dovrina::form::Label* Label3; // total cholesterol in mmol/L
    dovrina::form::Label* Label4; // HDL cholesterol in mmol/L
    dovrina::form::Label* Label5; // triglycerides in mmol/L
    dovrina::form::Button* Button2; // "azzera": empties the fields and the report
    dovrina::form::Component* Label6; // numbers under the scale
    dovrina::form::Component* MainMenu1; // the menu bar
    dovrina::form::Component* opzioni1; // menu "opzioni"
    dovrina::form::MenuItem* azzera1; // F8: presses "azzera"
    dovrina::form::MenuItem* calcola1; // F5: presses "calcola"
    dovrina::form::MenuItem* copia1; // Ctrl+C: copies the report
    dovrina::form::MenuItem* Esci1; // F12: closes the window
    dovrina::form::Button* Button3; // "copia": copies the report
    dovrina::form::Button* Button4; // "chiudi": closes the window
    dovrina::form::Shape* Shape4; // marker of the 10-year risk on the scale
    dovrina::form::Component* Label7; // title of the scale
    dovrina::form::CheckBox* CheckBox4; // "card. isch.", known ischaemic heart disease
    dovrina::form::Label* Label8; // LDL cholesterol in mmol/L
    dovrina::form::Component* strumenti1; // menu "strumenti": the side windows
    // F2: the goals window; F3: the CUORE score's window. What they open is the front end's.
    dovrina::form::MenuItem* obiettivi1;
    dovrina::form::MenuItem* cuore1;
    dovrina::form::Component* info1; // menu "info"
    dovrina::form::MenuItem* Dovrina1; // F1: the notice box

    void Button1Click(Component* Sender);
    void Edit1KeyPress(Component* Sender, char& Key);
    void Edit2KeyPress(Component* Sender, char& Key);
    void Edit3KeyPress(Component* Sender, char& Key);
    void Edit4KeyPress(Component* Sender, char& Key);
    void Edit5KeyPress(Component* Sender, char& Key);
    void KeyPressOnlyNumbers(char& Key);
    void calcola();
    void FormCreate(Component* Sender);
    void Button2Click(Component* Sender);
    void Edit2Change(Component* Sender);
    void Edit3Change(Component* Sender);
    void Edit4Change(Component* Sender);
    void Edit5Change(Component* Sender);
    void Edit6Change(Component* Sender);
    void azzera1Click(Component* Sender);
    void copia1Click(Component* Sender);
    void FormActivate(Component* Sender);
    void calcola1Click(Component* Sender);
    void RadioButton1KeyPress(Component* Sender, char& Key);
    void RadioButton2KeyPress(Component* Sender, char& Key);
    void CheckBox1KeyPress(Component* Sender, char& Key);
    void CheckBox2KeyPress(Component* Sender, char& Key);
    void CheckBox3KeyPress(Component* Sender, char& Key);
    void Esci1Click(Component* Sender);
    void Button4Click(Component* Sender);
    void criteri();
    void Button3Click(Component* Sender);
    void calcola_ldl();
    void CheckBox1Click(Component* Sender);
    void CheckBox2Click(Component* Sender);
    void CheckBox3Click(Component* Sender);
    void RadioButton1Click(Component* Sender);
    void RadioButton2Click(Component* Sender);
    void CheckBox4Click(Component* Sender);
    void Edit1Change(Component* Sender);
    void Dovrina1Click(Component* Sender);

    // For the front end: the window became active. Toolkits report every
    // activation; FormActivate runs on the first one only.
    void activated();

    // The control called `name` (as in the layout), or nullptr.
    Component* component(std::string_view name) const;

    // How often calcola has run; the handlers nest, and tests count the runs.
    int calcolaRuns = 0;

    // For the front end: the desktop's decimal symbol changed. What shows the
    // state (the goals window) shows it anew; the report keeps what it wrote.
    void decimalSymbolChanged();

    // `observer` runs after each user change or command that may change the calculator
    // state, once the outermost of the nested handlers has returned, and when the
    // decimal symbol changes (the side windows follow the state through it).
    void addStateObserver(std::function<void()> observer);
    // `observer` runs when "azzera" has emptied the fields: a side window's own inputs empty too.
    void addClearObserver(std::function<void()> observer);

private:
    template <typename T> T* make(std::string_view name);
    void wireEvents(); // Unit1Wiring.cpp
    // `handler` followed by onStateChanged, when it is not nested in another.
    std::function<void()> observed(std::function<void()> handler);
    void copyReport();
    std::string decimalSymbol() const;
    std::string twoDecimals(long double value) const;
    std::string oneDecimal(long double value) const;
    double number(const std::string& text) const;

    dovrina::form::Desktop& m_desktop;
    std::vector<std::unique_ptr<Component>> m_components;
    bool m_activated = false;
    int m_handlerDepth = 0; // handlers running inside one another
    std::vector<std::function<void()>> m_stateObservers;
    std::vector<std::function<void()>> m_clearObservers;
    void stateChanged();
};

extern TForm1* Form1;
