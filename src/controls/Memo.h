#pragma once

#include <QPlainTextEdit>

namespace dovrina::controls {

// The report: lines are joined with CR LF whatever the widget keeps inside,
// so what is written is what is read back and what is copied.
class Memo : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit Memo(QWidget* parent = nullptr);

    QString text() const; // lines joined with CR LF
    void setText(const QString& text); // equal text: nothing happens

    // Selects the whole report and puts it on the clipboard; an empty report
    // leaves the clipboard as it was.
    void copyAllToClipboard();

    void enter(); // keyboard focus here

protected:
    bool event(QEvent* e) override;
};

} // namespace dovrina::controls
