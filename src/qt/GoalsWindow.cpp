// Coordinates are 96-dpi pixels of the client area; Qt's high-DPI scaling scales them.
#include "qt/GoalsWindow.h"

#include "qt/Button.h"
#include "qt/Fonts.h"
#include "qt/GoalsScale.h"
#include "qt/Label.h"
#include "qt/Regional.h"
#include "qt/Text.h"

#include <QAction>
#include <QCloseEvent>

namespace dovrina::qt {

namespace layout = form::layout;
namespace goals = form::goals;

namespace {

QString text(std::string_view value)
{
    return QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size()));
}

QRect toRect(const layout::Rect& r, int top = 0)
{
    return { r.left, r.top + top, r.width, r.height };
}

Label* makeLabel(QWidget* parent, const QString& name, const QRect& place, layout::Align align, bool bold)
{
    auto* label = new Label(parent);
    label->setObjectName(name);
    label->setGeometry(place);
    if (align == layout::Align::Right)
        label->setAlignment(Qt::AlignRight | Qt::AlignTop);
    else if (align == layout::Align::Centre)
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    if (bold) {
        if (windowFontNeedsFakeBold()) {
            label->setFakeBold(true);
        } else {
            QFont f = label->font();
            f.setBold(true);
            label->setFont(f);
        }
    }
    return label;
}

} // namespace

GoalsWindow::GoalsWindow(form::GoalsForm& form, QWidget* calculator)
    : QWidget(calculator, Qt::Window)
    , m_form(form)
{
    const goals::Window& w = goals::window();
    setObjectName(text(w.name));
    setWindowTitle(toQt(goals::windowCaption()));
    setFont(windowFont());
    // Never smaller than what it shows; it may grow.
    setMinimumSize(w.clientWidth, w.clientHeight);
    resize(w.clientWidth, w.clientHeight);
    createControls();
    createRows();
    createShortcuts();
    m_form.attach(this);
}

GoalsWindow::~GoalsWindow()
{
    m_form.attach(nullptr);
    m_form.closed();
}

void GoalsWindow::createControls()
{
    for (const layout::Control& c : goals::controls()) {
        if (c.kind == layout::Kind::Button) {
            m_copy = new Button(m_form.copyButton(), this);
            m_copy->setObjectName(text(c.name));
            m_copy->setGeometry(toRect(c.rect));
            m_copy->setText(text(c.caption));
            m_copy->setAccessibleDescription(text(c.accessibleDescription));
            continue;
        }
        Label* label
            = makeLabel(this, text(c.name), toRect(c.rect), c.align, c.font == layout::Font::WindowBold);
        label->setCaption(text(c.caption));
        if (c.name == "GoalsIncomplete")
            m_incomplete = label;
        else if (c.name == "GoalsAgeLabel")
            m_ageLabel = label;
        else if (c.name == "GoalsAge")
            m_age = label;
        else if (c.name == "GoalsCaveat")
            m_caveat = label;
    }
}

void GoalsWindow::createRows()
{
    const goals::RowColumns& columns = goals::rowColumns();
    for (int slot = 0; slot < goals::kRowSlots; ++slot) {
        const int top = goals::rowTop(slot);
        const QString n = QString::number(slot + 1);
        Row& row = m_rows[static_cast<std::size_t>(slot)];
        row.label = makeLabel(this, QStringLiteral("GoalsRow%1").arg(n), toRect(columns.label, top),
            layout::Align::Left, false);
        row.fiveYears = makeLabel(this, QStringLiteral("GoalsRow%1FiveYears").arg(n),
            toRect(columns.fiveYears, top), layout::Align::Right, false);
        row.tenYears = makeLabel(this, QStringLiteral("GoalsRow%1TenYears").arg(n),
            toRect(columns.tenYears, top), layout::Align::Right, false);
        row.scale = new GoalsScale(this);
        row.scale->setObjectName(QStringLiteral("GoalsRow%1Scale").arg(n));
        row.scale->setGeometry(toRect(columns.scale, top));
    }
}

void GoalsWindow::createShortcuts()
{
    auto shortcut = [this](std::string_view keys, auto act) {
        auto* action = new QAction(this);
        action->setShortcut(QKeySequence::fromString(text(keys), QKeySequence::PortableText));
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, act);
        addAction(action);
    };
    shortcut(goals::kCopyShortcut, [this] { m_form.copy(); });
    shortcut(goals::kCloseShortcut, [this] { m_form.close(); });
}

void GoalsWindow::display(const form::GoalsView& view)
{
    m_incomplete->setVisible(!view.complete);
    for (std::size_t slot = 0; slot < m_rows.size(); ++slot) {
        const Row& row = m_rows[slot];
        const bool filled = slot < view.rows.size();
        if (filled) {
            const form::GoalsRowView& shown = view.rows[slot];
            row.label->setCaption(toQt(shown.label));
            // The label speaks for the whole row; the numbers alone would be read without it.
            row.label->setAccessibleName(toQt(shown.accessibleName));
            row.fiveYears->setCaption(toQt(shown.fiveYears));
            row.fiveYears->setAccessibleName(
                toQt(shown.label + ", " + std::string(goals::kFiveYears) + ": " + shown.fiveYears));
            row.tenYears->setCaption(toQt(shown.tenYears));
            row.tenYears->setAccessibleName(
                toQt(shown.label + ", " + std::string(goals::kTenYears) + ": " + shown.tenYears));
            row.scale->setMarker(shown.marker);
            row.scale->setAccessibleName(toQt(shown.label));
            row.scale->setAccessibleDescription(toQt(shown.scaleDescription));
        }
        row.label->setVisible(filled);
        row.fiveYears->setVisible(filled);
        row.tenYears->setVisible(filled);
        row.scale->setVisible(filled);
    }
    m_age->setCaption(toQt(view.age));
    m_age->setAccessibleName(toQt(view.ageAccessibleName));
    m_ageLabel->setAccessibleName(toQt(view.ageAccessibleName));
    m_ageLabel->setVisible(view.complete);
    m_age->setVisible(view.complete);
    m_caveat->setVisible(view.complete);
}

void GoalsWindow::bringToFront()
{
    show();
    raise();
    activateWindow();
}

void GoalsWindow::closeWindow()
{
    close();
}

void GoalsWindow::closeEvent(QCloseEvent* e)
{
    QWidget::closeEvent(e);
    if (e->isAccepted())
        m_form.closed();
}

void GoalsWindow::changeEvent(QEvent* e)
{
    // The calculator reads the new decimal symbol on the same change; both windows get it.
    if (e->type() == QEvent::LocaleChange) {
        refreshDecimalSymbol();
        m_form.refresh();
    }
    QWidget::changeEvent(e);
}

} // namespace dovrina::qt
