#pragma once

#include <functional>

class QLineEdit;
class QMenu;
class QPlainTextEdit;

namespace dovrina::qt {

// The context menu of a field or of the report: the toolkit's standard one
// (Annulla, Rifai, Taglia, Copia, Incolla, Elimina, Seleziona tutto, with the
// same separators, shortcuts, captions and enabled rules), built here because
// the toolkit's asks the clipboard's owner whether "Incolla" applies and waits
// on one that hangs. "Incolla" is offered when the clipboard holds text
// (clipboardOffersText) and runs `paste`. The menu deletes itself a second after closing.
QMenu* createEditMenu(QLineEdit* edit, const std::function<void()>& paste);
QMenu* createEditMenu(QPlainTextEdit* edit, const std::function<void()>& paste);

} // namespace dovrina::qt
