#pragma once

// The CUORE score's window (F3) without any toolkit: the ISS individual score of the calculator's
// current patient beside the 1991 equation's figure, kept up to date while it is open. Like the
// goals window it reads the calculator state after every handler that changed it, never the
// fields' texts; it adds two inputs of its own that the calculator does not hold: antihypertensive
// treatment and a second systolic reading.

#include "form/Controls.h"
#include "form/CuoreLayout.h"
#include "form/Peers.h"

#include <string>
#include <string_view>

class TForm1;

namespace dovrina::form {

// What the window shows: the score's lines, or the one line that says why there is none.
struct CuoreView {
    bool scored = false;
    std::string reason; // when not scored
    std::string systolic; // "Pressione sistolica usata: 142 mmHg"
    std::string risk; // "Rischio a 10 anni: 6,3 %"
    std::string riskClass; // "Classe di rischio: II (da 5 a 10 %)"
    int classNumber = 0; // 1-6 when scored
    layout::Rect marker; // on the scale
    std::string markerDescription; // what screen readers hear for the marker
    std::string framingham; // "Framingham 1991 a 10 anni: 23,41 %"; empty when the calculator has none
    // For the copied text.
    std::string riskFigure; // "6,3"
    std::string systolicFigure; // "142"
    std::string framinghamFigure; // "23,41"
    bool treated = false;
    friend bool operator==(const CuoreView&, const CuoreView&) = default;

    // Whether the layout control `c` shows now.
    bool shows(const layout::Control& c) const;
    // The text `c` shows now: its caption, or for the lines that follow the data their text.
    std::string_view caption(const layout::Control& c) const;
};

class CuoreForm
{
public:
    // `desktop` gives the decimal symbol and the clipboard.
    explicit CuoreForm(Desktop& desktop);
    CuoreForm(const CuoreForm&) = delete;
    CuoreForm& operator=(const CuoreForm&) = delete;

    void attach(CuorePeer* peer);
    // The score follows `calculator`: each change of its state, and of the decimal symbol,
    // refreshes it while shown; "azzera" (F8) empties the window's two inputs.
    void follow(TForm1& calculator);

    // F3 in the calculator or the goals window: shows the window up to date, or brings it to the front.
    void open();
    // After each change of the calculator state, of the decimal symbol, or of the window's inputs;
    // costs nothing while the window is closed.
    void refresh();
    // Ctrl+C or "copia", wherever the focus is in the window.
    void copy();
    // Esc in the window.
    void close();
    // From the peer: the window has closed, by whatever means.
    void closed();
    // "azzera" in the calculator: the window's inputs empty.
    void clearInputs();

    // "terapia antipertensiva".
    CheckBox& treatment() { return m_treatment; }
    const CheckBox& treatment() const { return m_treatment; }
    // "seconda misura sistolica": digits only, 3 characters, Enter moves on as Tab.
    Edit& secondSystolic() { return m_secondSystolic; }
    const Edit& secondSystolic() const { return m_secondSystolic; }
    // "copia".
    Button& copyButton() { return m_copyButton; }
    // The control a layout control of that name stands for; nullptr if none.
    Component* component(std::string_view name);

    bool isOpen() const { return m_open; }
    const CuoreView& view() const { return m_view; }
    // Lines joined by CR LF, label and value by one TAB, no line break at the end.
    std::string copyText() const;

private:
    CuoreView compute() const;

    Desktop& m_desktop;
    CuorePeer* m_peer = nullptr;
    TForm1* m_calculator = nullptr;
    bool m_open = false;
    CuoreView m_view;
    CheckBox m_treatment { std::string(cuore::kTreatmentName) };
    Edit m_secondSystolic { std::string(cuore::kSecondSystolicName) };
    Button m_copyButton { std::string(cuore::kCopyName) };
};

} // namespace dovrina::form
