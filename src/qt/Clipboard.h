#pragma once

#include <QClipboard>
#include <QString>

namespace dovrina::qt {

// Puts `text` on the clipboard as it is: CR LF line breaks stay.
void copyText(const QString& text);

// The clipboard's text, read once, as a copy; empty when it holds no text or
// its owner does not answer. The owner is asked for its formats first: one
// round trip, so an owner that hangs costs one wait of the toolkit, not the
// three a direct request for text makes. What the clipboard's owner gave is
// remembered for clipboardOffersText.
QString clipboardText(QClipboard::Mode mode);

// Whether the clipboard holds text, for offering "Incolla": never a second
// wait on an owner that did not answer. Our own data is looked at directly;
// with nobody owning the clipboard, no; a foreign owner is judged by what it
// gave the last paste, else by a question of its own with a short bound (an
// owner that lets it pass offers nothing). Forgotten when the clipboard changes.
bool clipboardOffersText();

} // namespace dovrina::qt
