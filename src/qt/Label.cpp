/*
 * Shows a caption as plain text, sized to fit when asked, and can pass it on to screen readers as
 * the value of another field. Text arrives from an attached form model through showCaption() or
 * straight through setCaption(), which refits the width and then renews the accessible texts.
 * Font, fake bold and auto-size all feed the same width calculation, so a change to one of them
 * refits an auto-sized label. design() applies a layout description through these same setters.
 */
#include "qt/Label.h"

#include "qt/Colours.h"
#include "qt/Control.h"
#include "qt/Fonts.h"
#include "qt/Text.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>

namespace dovrina::qt {

Label::Label(QWidget* parent)
    : QLabel(parent)
{
    // Captions are plain text: no markup, no mnemonics.
    setTextFormat(Qt::PlainText);
}

Label::Label(form::Label& model, QWidget* parent)
    : Label(parent)
{
    m_model = &model;
    m_model->attach(this);
}

Label::~Label()
{
    // Detached here so that the model keeps no pointer to a destroyed widget.
    if (m_model)
        m_model->attach(nullptr);
}

void Label::showCaption(const std::string& caption)
{
    setCaption(toQt(caption));
}

void Label::setCaption(const QString& text)
{
    // An unchanged caption causes no refit and no accessibility update.
    if (text == this->text())
        return;
    setText(text);
    if (m_autoSize)
        fitWidth();
    announceValue();
}

void Label::setAutoSize(bool autoSize)
{
    m_autoSize = autoSize;
    if (m_autoSize)
        fitWidth();
}

void Label::setBackground(const QColor& colour)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, colour);
    setPalette(p);
    setAutoFillBackground(true);
}

void Label::setTextColour(const QColor& colour)
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, colour);
    setPalette(p);
}

void Label::setFakeBold(bool fakeBold)
{
    if (fakeBold == m_fakeBold)
        return;
    m_fakeBold = fakeBold;
    if (m_autoSize)
        fitWidth();
    update();
}

void Label::setValueOf(QWidget* field, const QString& description, const QString& unit)
{
    m_field = field;
    m_fieldDescription = description;
    m_unit = unit;
    announceValue();
}

void Label::announceValue()
{
    // Without a unit the label is no field's value, and the accessible names stay as they were.
    if (m_unit.isEmpty())
        return;
    const QString value = text();
    // With "12", unit "mg" and description "Dose", the label is named "12 mg" and the field
    // described as "Dose; 12 mg"; an empty caption leaves just "Dose".
    const QString withUnit = value.isEmpty() ? QString() : value + QLatin1Char(' ') + m_unit;
    setAccessibleName(withUnit);
    if (m_field)
        m_field->setAccessibleDescription(
            withUnit.isEmpty() ? m_fieldDescription : m_fieldDescription + QStringLiteral("; ") + withUnit);
}

void Label::changeEvent(QEvent* e)
{
    QLabel::changeEvent(e);
    if (e->type() == QEvent::FontChange && m_autoSize)
        fitWidth();
}

void Label::paintEvent(QPaintEvent* e)
{
    if (!m_fakeBold) {
        QLabel::paintEvent(e);
        return;
    }
    // The bitmap face has no bold and Qt will not embolden it: draw the text
    // twice, 1 px apart, with 1 px more room between letters.
    QPainter painter(this);
    QFont spaced = font();
    spaced.setLetterSpacing(QFont::AbsoluteSpacing, 1);
    painter.setFont(spaced);
    painter.setPen(palette().color(foregroundRole()));
    const int m = margin();
    const QRect box = contentsRect().adjusted(m, m, -m, -m);
    // Painting by hand bypasses QLabel's own mirroring, so left and right are swapped here for
    // right-to-left layouts.
    const int flags
        = static_cast<int>(QStyle::visualAlignment(layoutDirection(), alignment())) | Qt::TextSingleLine;
    painter.drawText(box, flags, text());
    painter.drawText(box.translated(1, 0), flags, text());
}

// Grows or shrinks to the right of the left edge; an empty caption keeps the
// width of one blank, so a coloured label still shows as a small box.
void Label::fitWidth()
{
    const QString shown = text().isEmpty() ? QStringLiteral(" ") : text();
    int width = QFontMetrics(font()).horizontalAdvance(shown);
    // One extra pixel per letter for the spacing and one for the shifted second copy: "Risk" needs
    // 4 + 1 = 5 more. This must match paintEvent(), or the text is cut off.
    if (m_fakeBold)
        width += static_cast<int>(shown.length()) + 1;
    const QMargins margins = contentsMargins();
    resize(width + margins.left() + margins.right() + 2 * margin(), height());
}

void Label::design(const form::layout::Control& design)
{
    applyDesign(*this, design);
    // Most inherit the window's face: setting it again costs start-up time.
    const QFont face = fontOf(design.font);
    if (face != font())
        setFont(face);
    if (design.font == form::layout::Font::WindowBold && windowFontNeedsFakeBold())
        setFakeBold(true);
    setTextColour(colourOf(design.text, palette()));
    if (design.background.role != form::layout::Colour::Role::Face)
        setBackground(colourOf(design.background, palette()));
    if (design.align == form::layout::Align::Centre)
        setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    else if (design.align == form::layout::Align::Right)
        setAlignment(Qt::AlignRight | Qt::AlignTop);
    // Fits even when the caption below is empty; a caption set afterwards refits by itself.
    setAutoSize(design.autoSize);
    if (!design.caption.empty())
        setCaption(toQt(design.caption));
}

} // namespace dovrina::qt
