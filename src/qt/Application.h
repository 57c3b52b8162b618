#pragma once

#include <QApplication>

namespace dovrina::qt {

// The application object: an error that escapes an event handler is shown
// (showError) and the program goes on with the next event.
class Application : public QApplication
{
    Q_OBJECT
public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace dovrina::qt
