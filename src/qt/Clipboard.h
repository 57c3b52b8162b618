#pragma once

#include <QClipboard>
#include <QString>

#include <functional>

class QMenu;
class QObject;

namespace dovrina::qt {

// Puts `text` on the clipboard as it is: CR LF line breaks stay.
void copyText(const QString& text);

// The clipboard's text, read once, as a copy; empty when it holds no text or
// its owner does not answer. The owner is asked for its formats first: one
// round trip, so an owner that hangs costs one wait of the toolkit, not the
// three a direct request for text makes.
QString clipboardText(QClipboard::Mode mode);

// Points a standard context menu's "Paste" at `paste` instead of the
// toolkit's own paste.
void reroutePaste(QMenu* menu, QObject* context, const std::function<void()>& paste);

} // namespace dovrina::qt
