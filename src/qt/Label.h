#pragma once

#include "form/Controls.h"
#include "form/Layout.h"

#include <QLabel>
#include <QPointer>

namespace dovrina::qt {

// A caption that paints its own background. Auto-sized labels grow to the
// right from their left edge with their text and, when empty, keep the width
// of one blank. Bold is drawn by hand where the face has no bold of its own.
class Label : public QLabel, public form::LabelPeer
{
    Q_OBJECT
public:
    explicit Label(QWidget* parent = nullptr);
    // Shows the caption of a form Label (the converted values).
    Label(form::Label& model, QWidget* parent);
    // Takes its place, name, hint, accessible name, font, colours and caption from its control in the layout.
    void design(const form::layout::Control& design);
    ~Label() override;

    void showCaption(const std::string& caption) override;
    void setCaption(const QString& text);
    QString caption() const { return text(); }

    void setAutoSize(bool autoSize);
    void setBackground(const QColor& colour);
    void setTextColour(const QColor& colour);
    // Draws the text twice, 1 px apart, with 1 px more letter spacing.
    void setFakeBold(bool fakeBold);

    // A value label: a screen reader hears the value with its unit as the
    // label's name ("5,69 mmol/L"), and as part of `field`'s description
    // ("description; 5,69 mmol/L", or only "description" while empty).
    void setValueOf(QWidget* field, const QString& description, const QString& unit);

protected:
    void changeEvent(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void fitWidth();
    void announceValue();
    form::Label* m_model = nullptr;
    bool m_autoSize = false;
    bool m_fakeBold = false;
    QPointer<QWidget> m_field; // guarded: the field may go before the label
    QString m_fieldDescription;
    QString m_unit;
};

} // namespace dovrina::qt
