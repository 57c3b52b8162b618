#pragma once

// The calculator window.
//
// Layers: dovrina_core (src/core) holds every rule that decides a digit and
// knows nothing of Qt; dovrina_controls (src/controls) gives Qt's widgets the
// behaviour the handlers below rely on; TForm1 is the glue between them.
//
// State: the patient's values live in the module-level variables declared
// below, not in the form, and last the whole run.
//
// Cascade: writing a control from code runs that control's handler at once,
// before the write returns, and only when the text or state really changes.
// The handlers nest through it (a lipid field's handler -> calcola_ldl ->
// write of Edit6 -> Edit6Change -> calcola -> criteri), so the order of the
// writes in Unit1.cpp is behaviour, not style.

#include "controls/Button.h"
#include "controls/CheckBox.h"
#include "controls/Edit.h"
#include "controls/GroupBox.h"
#include "controls/Label.h"
#include "controls/Memo.h"
#include "controls/RadioButton.h"
#include "controls/RiskScale.h"

#include <QMainWindow>

#include <string>

class QAction;
class QMenu;
class QMenuBar;
class QScrollArea;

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

// Puts every value of the calculator state back to its start value.
void resetCalculatorState();

class TForm1 : public QMainWindow
{
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);

    dovrina::controls::Memo* Memo1 = nullptr;
    dovrina::controls::Button* Button1 = nullptr;
    dovrina::controls::Edit* Edit1 = nullptr;
    dovrina::controls::Edit* Edit2 = nullptr;
    dovrina::controls::Edit* Edit3 = nullptr;
    dovrina::controls::Edit* Edit4 = nullptr;
    dovrina::controls::Edit* Edit5 = nullptr;
    dovrina::controls::Edit* Edit6 = nullptr;
    dovrina::controls::Label* Label1 = nullptr;
    dovrina::controls::GroupBox* GroupBox1 = nullptr;
    dovrina::controls::RadioButton* RadioButton1 = nullptr;
    dovrina::controls::RadioButton* RadioButton2 = nullptr;
    dovrina::controls::CheckBox* CheckBox1 = nullptr;
    dovrina::controls::CheckBox* CheckBox2 = nullptr;
    dovrina::controls::CheckBox* CheckBox3 = nullptr;
    dovrina::controls::Shape* Shape1 = nullptr;
    dovrina::controls::Shape* Shape2 = nullptr;
    dovrina::controls::Shape* Shape3 = nullptr;
    dovrina::controls::Label* Label2 = nullptr;
    dovrina::controls::Label* Label3 = nullptr;
    dovrina::controls::Label* Label4 = nullptr;
    dovrina::controls::Label* Label5 = nullptr;
    dovrina::controls::Button* Button2 = nullptr;
    dovrina::controls::ScaleText* Label6 = nullptr;
    QMenuBar* MainMenu1 = nullptr;
    QMenu* opzioni1 = nullptr;
    QAction* azzera1 = nullptr;
    QAction* calcola1 = nullptr;
    QAction* copia1 = nullptr;
    QAction* Esci1 = nullptr;
    dovrina::controls::Button* Button3 = nullptr;
    dovrina::controls::Button* Button4 = nullptr;
    dovrina::controls::Shape* Shape4 = nullptr;
    dovrina::controls::ScaleText* Label7 = nullptr;
    dovrina::controls::CheckBox* CheckBox4 = nullptr;
    dovrina::controls::Label* Label8 = nullptr;
    QMenu* info1 = nullptr;
    QAction* Dovrina1 = nullptr;

    void Button1Click(QObject* Sender);
    void Edit1KeyPress(QObject* Sender, char& Key);
    void Edit2KeyPress(QObject* Sender, char& Key);
    void Edit3KeyPress(QObject* Sender, char& Key);
    void Edit4KeyPress(QObject* Sender, char& Key);
    void Edit5KeyPress(QObject* Sender, char& Key);
    void KeyPressOnlyNumbers(char& Key);
    void calcola();
    void FormCreate(QObject* Sender);
    void Button2Click(QObject* Sender);
    void Edit2Change(QObject* Sender);
    void Edit3Change(QObject* Sender);
    void Edit4Change(QObject* Sender);
    void Edit5Change(QObject* Sender);
    void Edit6Change(QObject* Sender);
    void azzera1Click(QObject* Sender);
    void copia1Click(QObject* Sender);
    void FormActivate(QObject* Sender);
    void calcola1Click(QObject* Sender);
    void RadioButton1KeyPress(QObject* Sender, char& Key);
    void RadioButton2KeyPress(QObject* Sender, char& Key);
    void CheckBox1KeyPress(QObject* Sender, char& Key);
    void CheckBox2KeyPress(QObject* Sender, char& Key);
    void CheckBox3KeyPress(QObject* Sender, char& Key);
    void Esci1Click(QObject* Sender);
    void Button4Click(QObject* Sender);
    void criteri();
    void Button3Click(QObject* Sender);
    void calcola_ldl();
    void CheckBox1Click(QObject* Sender);
    void CheckBox2Click(QObject* Sender);
    void CheckBox3Click(QObject* Sender);
    void RadioButton1Click(QObject* Sender);
    void RadioButton2Click(QObject* Sender);
    void CheckBox4Click(QObject* Sender);
    void Edit1Change(QObject* Sender);
    void Dovrina1Click(QObject* Sender);

    // How often calcola has run; the handlers nest, and tests count the runs.
    int calcolaRuns = 0;

protected:
    void changeEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void createControls(); // Unit1Layout.cpp
    void createMenu(); // Unit1Layout.cpp
    void wireEvents(); // Unit1Layout.cpp
    void applyOuterSize(); // Unit1Layout.cpp

    QScrollArea* m_scrollArea = nullptr;
    QWidget* m_client = nullptr;
    bool m_activated = false;
    bool m_sized = false;
};

extern TForm1* Form1;
