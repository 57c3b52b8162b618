// The window described in code, control by control. Coordinates are 96-dpi
// pixels of the client area below the menu bar; Qt's high-DPI scaling scales them.
#include "Unit1.h"

#include "controls/Fonts.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QShowEvent>

using namespace dovrina::controls;

namespace {

// Besides being the client area's tooltip, this is the accessible text of any field or option box
// built with an empty hint, so a change here also changes what is heard on Edit1.
const QString kWindowHint = QStringLiteral("età  espressa in anni");

const QColor kMaroon(128, 0, 0);
const QColor kBlue(0, 0, 255);
const QColor kNavy(0, 0, 128);
const QColor kLime(0, 255, 0);
const QColor kYellow(255, 255, 0);
const QColor kRed(255, 0, 0);

// The area every control covers; smaller client areas scroll.
const QSize kClientSize(433, 281);
// Size with the window frame, title bar and menu bar included: 9 pixels wider and 51 taller than
// kClientSize. applyOuterSize() takes the real frame off it once that is known.
const QSize kOuterSize(442, 332);
const QPoint kPosition(207, 141);

// Hands back the same pointer, so a control can be created, named and stored in one expression.
// The object must not be null.
template <typename T> T* named(T* object, const QString& name)
{
    object->setObjectName(name);
    return object;
}

// The fields share one row and size, so a caller gives only the left edge, the length limit and
// the hint. An empty hint sets no tooltip, which lets the client area's tooltip show through.
Edit* entryField(QWidget* parent, const QString& name, int left, int maxLength, const QString& hint)
{
    auto* edit = named(new Edit(parent), name);
    edit->setGeometry(left, 16, 41, 28);
    edit->setFont(fieldFont());
    edit->setMaxLengthLimit(maxLength);
    if (!hint.isEmpty())
        edit->setToolTip(hint);
    // createControls() reads the description back for the converted-value labels, so it has to be
    // set before this returns.
    edit->setAccessibleName(hint.isEmpty() ? kWindowHint : hint);
    edit->setAccessibleDescription(hint.isEmpty() ? kWindowHint : hint);
    return edit;
}

// Builds a label for a converted value. The width starts at 0 because auto-size is turned on
// below. Callers pass a left edge 40 pixels past that of the matching field: Edit2 at 72 is 41
// wide and ends on column 112, where Label2 begins.
Label* valueLabel(
    QWidget* parent, const QString& name, int left, const QString& hint, const QString& accessibleName)
{
    auto* label = named(new Label(parent), name);
    label->setGeometry(left, 16, 0, 13);
    // Boldness comes from one source only: the label fakes it when the window font has no bold of
    // its own, otherwise the font carries it.
    QFont font = windowFont();
    if (windowFontNeedsFakeBold())
        label->setFakeBold(true);
    else
        font.setBold(true);
    label->setFont(font);
    label->setTextColour(kMaroon);
    // The colour is read from the parent's palette once, at creation; a later palette change does
    // not pass through here again.
    label->setBackground(parent->palette().color(QPalette::ToolTipBase));
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setAutoSize(true);
    label->setToolTip(hint);
    label->setAccessibleName(accessibleName);
    return label;
}

// One template for radio buttons and check boxes, which need the same set-up. Positions are
// relative to the parent: inside GroupBox1, whose top is 64, the boxes' top of 8 is 72 in the
// client area.
template <typename Box>
Box* optionBox(
    QWidget* parent, const QString& name, int left, int width, const QString& caption, const QString& hint)
{
    auto* box = named(new Box(parent), name);
    box->setGeometry(left, 8, width, 17);
    box->setText(caption);
    if (!hint.isEmpty())
        box->setToolTip(hint);
    // Screen readers read what the hint shows: the window's hint where the box has none.
    box->setAccessibleDescription(hint.isEmpty() ? kWindowHint : hint);
    box->setAccessibleName(caption);
    return box;
}

// Buttons share one column and size. Callers space the tops 32 pixels apart, from 112 to 208, so
// the last one ends at 223, clear of the risk scale at 232.
Button* button(QWidget* parent, const QString& name, int top, const QString& caption, const QString& does)
{
    auto* b = named(new Button(parent), name);
    b->setGeometry(8, top, 49, 15);
    b->setText(caption);
    // The hint shown is the window's, which says nothing of the button.
    b->setAccessibleDescription(does);
    return b;
}

// The menu owns the action. Window context makes the shortcut depend on the window being active,
// and createMenu() also adds the action to the window for that reason.
QAction* menuItem(QMenu* menu, const QString& name, const QString& caption, const QKeySequence& shortcut)
{
    auto* action = named(menu->addAction(caption), name);
    action->setShortcut(shortcut);
    action->setShortcutContext(Qt::WindowShortcut);
    return action;
}

} // namespace

TForm1::TForm1(QWidget* parent)
    : QMainWindow(parent)
{
    // Both create calls must precede wireEvents(), which dereferences the controls and menu
    // actions they store. Handlers are attached last, so the texts set while building do not reach
    // the form's event methods.
    createControls();
    createMenu();
    wireEvents();
    FormCreate(this); // only once the whole layout is in place
}

void TForm1::createControls()
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Dovrina 1.1"));
    setFont(windowFont());
    move(kPosition);
    // Provisional: Qt applies this to the area inside the frame, so the window would come out too
    // large by the frame's size if showEvent() did not correct it.
    resize(kOuterSize);

    m_scrollArea = new QScrollArea(this);
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    m_scrollArea->setFocusPolicy(Qt::NoFocus);
    m_client = new QWidget;
    m_client->setObjectName(QStringLiteral("client"));
    // The fixed size keeps the absolute coordinates valid: a smaller window gets scroll bars
    // instead of a squeezed client area.
    m_client->setFixedSize(kClientSize);
    m_client->setToolTip(kWindowHint); // every control without a hint of its own shows this one
    // The client widget was created without a parent; the scroll area takes ownership of it here,
    // and with it of the controls added below.
    m_scrollArea->setWidget(m_client);
    setCentralWidget(m_scrollArea);
    QWidget* c = m_client;

    // Labels and shapes first: the fields, boxes, buttons and report lie above them.
    Label1 = named(new Label(c), QStringLiteral("Label1"));
    Label1->setGeometry(8, 48, 0, 13);
    Label1->setTextColour(kMaroon);
    Label1->setAutoSize(true);
    // All six column headings are one string, and runs of spaces put each word under its field.
    // Changing a word, a gap or the font shifts everything to its right.
    Label1->setCaption(QStringLiteral("età                 sistolica          colesterolo            HDL     "
                                      "        trigliceridi              LDL"));

    // The scale fills the bottom strip, 232 to 281. The rectangles passed to it below are in
    // client coordinates too, not relative to it: a bar at y 251 would otherwise lie outside its
    // height of 49.
    auto* scale
        = named(new RiskScale(QRect(0, 232, kClientSize.width(), 49), c), QStringLiteral("RiskScale"));
    // The bars meet or overlap along x: lime covers 8 to 82, yellow 80 to 119, and red starts at
    // 120. Moving one edge means checking its neighbour.
    Shape1 = scale->addBar(QStringLiteral("Shape1"), QRect(120, 251, 271, 13), kRed);
    Shape2 = scale->addBar(QStringLiteral("Shape2"), QRect(8, 251, 75, 13), kLime);
    Shape3 = scale->addBar(QStringLiteral("Shape3"), QRect(80, 251, 40, 13), kYellow);

    Label2 = valueLabel(c, QStringLiteral("Label2"), 112, QStringLiteral("valore pressione in kpascal"),
        QStringLiteral("pressione sistolica in kPa"));
    Label3 = valueLabel(c, QStringLiteral("Label3"), 184, QStringLiteral("mmol/L"),
        QStringLiteral("colesterolo totale in mmol/L"));
    Label4 = valueLabel(c, QStringLiteral("Label4"), 256, QStringLiteral("mmol/L"),
        QStringLiteral("HDL colesterolo in mmol/L"));
    Label5 = valueLabel(c, QStringLiteral("Label5"), 328, QStringLiteral("mmol/L"),
        QStringLiteral("trigliceridemia in mmol/L"));

    // As with Label1, spaces place the scale's numbers, directly below the bars, which end at y
    // 264. They have to be respaced if the bars or the font change.
    Label6 = scale->addText(QStringLiteral("Label6"), QRect(8, 264, 387, 13),
        QStringLiteral("0                    20          30                    50                      "
                       "       75                          100"),
        palette().color(QPalette::WindowText), Qt::AlignLeft | Qt::AlignTop, false);
    Shape4 = scale->addMarker(QStringLiteral("Shape4"), QRect(8, 232, 17, 49), kNavy);
    Label7 = scale->addText(QStringLiteral("Label7"), QRect(8, 232, 385, 13),
        QStringLiteral("stima del rischio di eventi cardiovascolari a 10 anni"), kBlue,
        Qt::AlignHCenter | Qt::AlignTop, true);
    // Taken from the visible title so the two agree, which is why it must come after Label7 is
    // created.
    scale->setAccessibleName(Label7->text());

    Label8 = valueLabel(c, QStringLiteral("Label8"), 400, QStringLiteral("mmol/L"),
        QStringLiteral("LDL colesterolo in mmol/L"));

    // Age has no hint of its own, so entryField() gives it the window's as accessible name and
    // description.
    Edit1 = entryField(c, QStringLiteral("Edit1"), 0, 3, QString());
    Edit2 = entryField(c, QStringLiteral("Edit2"), 72, 3, QStringLiteral("pressione sistolica in mmHg"));
    Edit3 = entryField(c, QStringLiteral("Edit3"), 144, 3, QStringLiteral("colesterolo totale in mg/dl"));
    Edit4 = entryField(c, QStringLiteral("Edit4"), 216, 3, QStringLiteral("HDL colesterolo in mg/dl"));
    // This field and the next accept four characters where the others accept three, so a value
    // such as 1250 can be typed.
    Edit5 = entryField(c, QStringLiteral("Edit5"), 288, 4, QStringLiteral("trigliceridemia in mg/dl"));
    Edit6 = entryField(c, QStringLiteral("Edit6"), 360, 4, QStringLiteral("LDL colesterolo in mg/dl"));
    // A screen reader hears each converted value with its field.
    const QString mmolPerL = QStringLiteral("mmol/L");
    // The text is read from the field at this moment, so these calls must follow the creation of
    // both label and field; a description changed later would need a new call.
    Label2->setDescribes(Edit2, Edit2->accessibleDescription(), QStringLiteral("kPa"));
    Label3->setDescribes(Edit3, Edit3->accessibleDescription(), mmolPerL);
    Label4->setDescribes(Edit4, Edit4->accessibleDescription(), mmolPerL);
    Label5->setDescribes(Edit5, Edit5->accessibleDescription(), mmolPerL);
    // The numbers do not run in parallel here: Edit6 goes with Label8, as Label6 and Label7 belong
    // to the scale.
    Label8->setDescribes(Edit6, Edit6->accessibleDescription(), mmolPerL);

    GroupBox1 = named(new GroupBox(c), QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(0, 64, 433, 33);
    GroupBox1->setAccessibleName(QStringLiteral("sesso e fattori di rischio"));
    GroupBox1->setAccessibleDescription(QStringLiteral("sesso del paziente e fattori di rischio"));
    RadioButton1 = optionBox<RadioButton>(GroupBox1, QStringLiteral("RadioButton1"), 8, 41, "M", QString());
    RadioButton2 = optionBox<RadioButton>(GroupBox1, QStringLiteral("RadioButton2"), 48, 41, "F", QString());
    CheckBox1 = optionBox<CheckBox>(GroupBox1, QStringLiteral("CheckBox1"), 144, 57, "fumo",
        QStringLiteral("barrare se attualmente fuma"));
    CheckBox2 = optionBox<CheckBox>(
        GroupBox1, QStringLiteral("CheckBox2"), 216, 65, "diabete", QStringLiteral("diabete in atto"));
    CheckBox3 = optionBox<CheckBox>(GroupBox1, QStringLiteral("CheckBox3"), 280, 57, "IVS",
        QStringLiteral("segni ECG di ipertrofia ventricolare"));
    CheckBox4 = optionBox<CheckBox>(GroupBox1, QStringLiteral("CheckBox4"), 344, 73, "card. isch.",
        QStringLiteral("paziente con cardiopatia ischemica"));
    // Replaces the bare letter that optionBox() set as the accessible name, so it must come after
    // the boxes are created.
    RadioButton1->setAccessibleName(QStringLiteral("M, sesso maschile"));
    RadioButton2->setAccessibleName(QStringLiteral("F, sesso femminile"));
    // Their tooltip is the window's (the age); a screen reader is better told what they choose.
    RadioButton1->setAccessibleDescription(QStringLiteral("sesso del paziente"));
    RadioButton2->setAccessibleDescription(QStringLiteral("sesso del paziente"));
    // Same left-to-right sequence as the boxes' positions, and as their part of the tab order
    // below; keep the three in step.
    GroupBox1->setArrowOrder({ RadioButton1, RadioButton2, CheckBox1, CheckBox2, CheckBox3, CheckBox4 });

    Button1 = button(c, QStringLiteral("Button1"), 112, QStringLiteral("calcola"),
        QStringLiteral("calcola il rischio e controlla i valori"));
    Button2 = button(c, QStringLiteral("Button2"), 144, QStringLiteral("azzera"),
        QStringLiteral("cancella i valori e il referto"));
    Button3 = button(c, QStringLiteral("Button3"), 176, QStringLiteral("copia"),
        QStringLiteral("copia il referto negli appunti"));
    Button4 = button(
        c, QStringLiteral("Button4"), 208, QStringLiteral("chiudi"), QStringLiteral("chiude il programma"));

    Memo1 = named(new Memo(c), QStringLiteral("Memo1"));
    Memo1->setGeometry(64, 104, 369, 121);
    QFont reportFont = windowFont();
    if (windowFontNeedsFakeBold()) {
        // The bitmap face has no bold and a text editor cannot draw it twice:
        // the report takes the field face at the window's size instead.
        reportFont = fieldFont();
        // QFont::pixelSize() gives -1 for a font sized in points, so this branch relies on the
        // window font being sized in pixels.
        reportFont.setPixelSize(windowFont().pixelSize());
    }
    // Set after the face is chosen, so that it applies to whichever font the report ends up with.
    reportFont.setBold(true);
    Memo1->setFont(reportFont);
    Memo1->setAccessibleName(QStringLiteral("referto"));
    Memo1->setAccessibleDescription(
        QStringLiteral("stime del rischio a 5 e a 10 anni, LDL stimato e indicazioni sul trattamento"));
    Memo1->setText(QStringLiteral("Memo1"));

    // Each call places its second control right after its first, so the calls form a chain and
    // must stay in this order. To insert a control, split one pair into two: previous to new, then
    // new to next.
    QWidget::setTabOrder(Edit1, Edit2);
    QWidget::setTabOrder(Edit2, Edit3);
    QWidget::setTabOrder(Edit3, Edit4);
    QWidget::setTabOrder(Edit4, Edit5);
    QWidget::setTabOrder(Edit5, Edit6);
    QWidget::setTabOrder(Edit6, RadioButton1);
    QWidget::setTabOrder(RadioButton1, RadioButton2);
    QWidget::setTabOrder(RadioButton2, CheckBox1);
    QWidget::setTabOrder(CheckBox1, CheckBox2);
    QWidget::setTabOrder(CheckBox2, CheckBox3);
    QWidget::setTabOrder(CheckBox3, CheckBox4);
    QWidget::setTabOrder(CheckBox4, Button1);
    QWidget::setTabOrder(Button1, Button2);
    QWidget::setTabOrder(Button2, Button3);
    QWidget::setTabOrder(Button3, Button4);
    QWidget::setTabOrder(Button4, Memo1);
}

void TForm1::createMenu()
{
    // menuBar() creates the bar on its first call and the window owns it.
    MainMenu1 = named(menuBar(), QStringLiteral("MainMenu1"));
    opzioni1 = named(MainMenu1->addMenu(QStringLiteral("opzioni")), QStringLiteral("opzioni1"));
    azzera1
        = menuItem(opzioni1, QStringLiteral("azzera1"), QStringLiteral("azzera"), QKeySequence(Qt::Key_F8));
    calcola1
        = menuItem(opzioni1, QStringLiteral("calcola1"), QStringLiteral("calcola"), QKeySequence(Qt::Key_F5));
    copia1 = menuItem(
        opzioni1, QStringLiteral("copia1"), QStringLiteral("copia"), QKeySequence(Qt::CTRL | Qt::Key_C));
    Esci1 = menuItem(opzioni1, QStringLiteral("Esci1"), QStringLiteral("Esci"), QKeySequence(Qt::Key_F12));
    info1 = named(MainMenu1->addMenu(QStringLiteral("info")), QStringLiteral("info1"));
    Dovrina1
        = menuItem(info1, QStringLiteral("Dovrina1"), QStringLiteral("Dovrina"), QKeySequence(Qt::Key_F1));
    // Also on the window itself, so the shortcuts work while no menu is open.
    addActions({ azzera1, calcola1, copia1, Esci1, Dovrina1 });
}

// Forwards each control's events to the matching form method, passing the control itself as
// sender. Callbacks are plain assignments, so assigning one again replaces it, whereas another
// connect() would add a second call.
void TForm1::wireEvents()
{
    Edit1->onChange = [this] { Edit1Change(Edit1); };
    Edit2->onChange = [this] { Edit2Change(Edit2); };
    Edit3->onChange = [this] { Edit3Change(Edit3); };
    Edit4->onChange = [this] { Edit4Change(Edit4); };
    Edit5->onChange = [this] { Edit5Change(Edit5); };
    Edit6->onChange = [this] { Edit6Change(Edit6); };
    // The key is passed by reference so that a handler can change it; without the ampersand the
    // handler would alter a copy.
    Edit1->onKeyPress = [this](char& key) { Edit1KeyPress(Edit1, key); };
    Edit2->onKeyPress = [this](char& key) { Edit2KeyPress(Edit2, key); };
    Edit3->onKeyPress = [this](char& key) { Edit3KeyPress(Edit3, key); };
    Edit4->onKeyPress = [this](char& key) { Edit4KeyPress(Edit4, key); };
    Edit5->onKeyPress = [this](char& key) { Edit5KeyPress(Edit5, key); };
    Edit6->onKeyPress = [this](char& key) { Edit5KeyPress(Edit6, key); }; // shared with Edit5

    RadioButton1->onClick = [this] { RadioButton1Click(RadioButton1); };
    RadioButton2->onClick = [this] { RadioButton2Click(RadioButton2); };
    RadioButton1->onKeyPress = [this](char& key) { RadioButton1KeyPress(RadioButton1, key); };
    RadioButton2->onKeyPress = [this](char& key) { RadioButton2KeyPress(RadioButton2, key); };
    CheckBox1->onClick = [this] { CheckBox1Click(CheckBox1); };
    CheckBox2->onClick = [this] { CheckBox2Click(CheckBox2); };
    CheckBox3->onClick = [this] { CheckBox3Click(CheckBox3); };
    CheckBox4->onClick = [this] { CheckBox4Click(CheckBox4); };
    CheckBox1->onKeyPress = [this](char& key) { CheckBox1KeyPress(CheckBox1, key); };
    CheckBox2->onKeyPress = [this](char& key) { CheckBox2KeyPress(CheckBox2, key); };
    CheckBox3->onKeyPress = [this](char& key) { CheckBox3KeyPress(CheckBox3, key); };

    Button1->onClick = [this] { Button1Click(Button1); };
    Button2->onClick = [this] { Button2Click(Button2); };
    Button3->onClick = [this] { Button3Click(Button3); };
    Button4->onClick = [this] { Button4Click(Button4); };

    // Passing the form as context object makes Qt drop the connection when the form is destroyed.
    // The lambda takes no parameter, so the signal's checked flag is ignored.
    connect(azzera1, &QAction::triggered, this, [this] { azzera1Click(azzera1); });
    connect(calcola1, &QAction::triggered, this, [this] { calcola1Click(calcola1); });
    connect(copia1, &QAction::triggered, this, [this] { copia1Click(copia1); });
    connect(Esci1, &QAction::triggered, this, [this] { Esci1Click(Esci1); });
    connect(Dovrina1, &QAction::triggered, this, [this] { Dovrina1Click(Dovrina1); });
}

void TForm1::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    // A window can be shown more than once; the flag limits the correction to the first time, so a
    // size the user chose later survives hiding and showing.
    if (!m_sized)
        applyOuterSize();
}

void TForm1::applyOuterSize()
{
    // Qt sizes the client area; the frame is known only once the window is
    // shown, and is empty where no window manager draws one.
    const QSize frame = frameGeometry().size() - geometry().size();
    // With a frame adding 8 by 31 pixels, for example, the area inside becomes 434 by 301, menu
    // bar included. With an empty frame it is the full 442 by 332.
    resize(kOuterSize - frame);
    m_sized = true;
}
