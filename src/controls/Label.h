#pragma once

#include <QLabel>
#include <QPointer>

namespace dovrina::controls {

// A caption that paints its own background. Auto-sized labels grow to the
// right from their left edge with their text and, when empty, keep the width
// of one blank. Bold is drawn by hand where the face has no bold of its own.
class Label : public QLabel
{
    Q_OBJECT
public:
    explicit Label(QWidget* parent = nullptr);

    void setCaption(const QString& text);
    QString caption() const { return text(); }

    void setAutoSize(bool autoSize);
    void setBackground(const QColor& colour);
    void setTextColour(const QColor& colour);
    // Draws the text twice, 1 px apart, with 1 px more letter spacing.
    void setFakeBold(bool fakeBold);

    // Makes this caption part of `field`'s accessible description, so a screen
    // reader hears the converted value with the field: "description; caption
    // unit", or only "description" while the caption is empty.
    void setDescribes(QWidget* field, const QString& description, const QString& unit);

protected:
    void changeEvent(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void fitWidth();
    void describeField();
    bool m_autoSize = false;
    bool m_fakeBold = false;
    QPointer<QWidget> m_described; // guarded: the field may go before the label
    QString m_fieldDescription;
    QString m_unit;
};

} // namespace dovrina::controls
