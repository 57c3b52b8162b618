#pragma once

#include <QLabel>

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

protected:
    void changeEvent(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void fitWidth();
    bool m_autoSize = false;
    bool m_fakeBold = false;
};

} // namespace dovrina::controls
