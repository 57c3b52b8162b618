#pragma once

#include "form/Peers.h"

class QWidget;

namespace dovrina::qt {

// The desktop services of the form, on Qt: message boxes, the clipboard, the
// decimal symbol, moving the focus as Tab does, closing the window.
class Desktop : public form::Desktop
{
public:
    explicit Desktop(QWidget* window);

    void showMessage(const std::string& text, const std::string& caption) override;
    void copyToClipboard(const std::string& text) override;
    std::string decimalSymbol() const override;
    form::Date today() const override;
    void closeWindow() override;
    bool shiftDown() const override;
    bool moveFocus(bool backward) override;

private:
    QWidget* m_window;
};

} // namespace dovrina::qt
