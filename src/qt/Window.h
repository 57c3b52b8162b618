#pragma once

// The calculator window on Qt: the form TForm1 shown with Qt widgets built
// from the layout data, each widget's objectName its control's name.

#include "form/CuoreForm.h"
#include "form/GoalsForm.h"
#include "form/Unit1.h"
#include "qt/Desktop.h"

#include <QMainWindow>

#include <functional>
#include <memory>

class QScrollArea;

namespace dovrina::qt {

class CuoreWindow;
class GoalsWindow;

class Window : public QMainWindow
{
    Q_OBJECT
public:
    explicit Window(QWidget* parent = nullptr);
    ~Window() override;

    TForm1& form() { return *m_form; }
    form::GoalsForm& goalsForm() { return *m_goalsForm; }
    // The goals window, made on the first F2; nullptr before.
    GoalsWindow* goalsWindow() const { return m_goalsWindow; }
    form::CuoreForm& cuoreForm() { return *m_cuoreForm; }
    // The CUORE score's window, made on the first F3; nullptr before.
    CuoreWindow* cuoreWindow() const { return m_cuoreWindow; }

    // The side windows, made on first use, shown up to date or brought to the front.
    void openGoals();
    void openCuore();

    // Runs `work` once, right after the window's first paint.
    void afterFirstPaint(std::function<void()> work);

protected:
    bool event(QEvent* e) override;
    void changeEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void createControls();
    void setTabOrder();
    void applyOuterSize();
    void bindToolsMenu();
    void placeGoals();
    void placeCuore();

    Desktop m_desktop;
    std::unique_ptr<TForm1> m_form;
    std::unique_ptr<form::GoalsForm> m_goalsForm;
    std::unique_ptr<form::CuoreForm> m_cuoreForm;
    GoalsWindow* m_goalsWindow = nullptr; // a child: it goes with this window
    CuoreWindow* m_cuoreWindow = nullptr; // likewise
    QScrollArea* m_scrollArea = nullptr;
    QWidget* m_client = nullptr;
    bool m_sized = false;
    std::function<void()> m_afterFirstPaint;
};

} // namespace dovrina::qt
