#pragma once

class QCoreApplication;

namespace dovrina::qt {

// The toolkit's own texts (the fields' and the report's context menus, the
// message boxes' standard buttons, its dialogs) in Italian like the program's,
// whatever the desktop's language: Qt's own translation, qtbase_it, read when the first
// such text is asked for. Before the first window. False when the translation is not
// installed (the texts stay English).
bool installToolkitTranslation(QCoreApplication& app);

} // namespace dovrina::qt
