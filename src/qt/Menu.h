#pragma once

class QEvent;
class QMainWindow;
class TForm1;

namespace dovrina::qt {

// The menu bar and its shortcuts, made from the layout's menu on `window`;
// each command runs the form's menu item of the same name.
void createMenu(QMainWindow& window, TForm1& form);

// The window's shortcuts win over the focused control:
// true (and the event ignored) when `e` is Ctrl+C asking to override the
// window's shortcuts: text widgets must leave Ctrl+C to the window's "copia",
// which copies the whole report.
bool refuseCtrlCOverride(QEvent* e);

} // namespace dovrina::qt
