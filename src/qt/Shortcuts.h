#pragma once

class QEvent;

namespace dovrina::qt {

// True (and the event ignored) when `e` is Ctrl+C asking to override the
// window's shortcuts: text widgets must leave Ctrl+C to the window's "copia",
// which copies the whole report.
bool refuseCtrlCOverride(QEvent* e);

} // namespace dovrina::qt
