/*
 * Adjusts Qt's button, group box, label and memo where they paint, size themselves or take pasted
 * data; what is not handled here goes on to the Qt base class.
 */
#include "components/ClassicWidgets.h"

#include "styles/Outline.h"
#include "components/Paste.h"

#include <QEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

void CaptionButton::SetCaption(const QString& caption)
{
    caption_ = caption;
    if (accessibleName().isEmpty())
        setText(caption); // named by its caption: the name follows it
    else
        update();
}

void CaptionButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // With a fixed accessible name, text() is not kept up to date, so the caption replaces it
    // here.
    option.text = caption_;
    painter.drawControl(QStyle::CE_PushButton, option);
}

void ClassicGroupBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QFontMetrics metrics(font());
    const int middle = metrics.height() / 2;
    const QString caption = title();
    constexpr int CaptionLeft = 8;
    constexpr int CaptionPadding = 2;

    painter.save();
    if (!caption.isEmpty()) {
        const int gapWidth = metrics.horizontalAdvance(caption) + 2 * CaptionPadding;
        // A caption 50 pixels wide leaves a gap of 54 from x = 6. Its height of middle + 2 takes
        // in both the dark line's row and the light one's below it.
        painter.setClipRegion(QRegion(rect()) - QRect(CaptionLeft - CaptionPadding, 0, gapWidth, middle + 2));
    }
    // Etched: a dark line with a light one below and right of it.
    const QRect frame(QPoint(0, middle), QPoint(width() - 2, height() - 2));
    // The frame stops one pixel short at the right and bottom, so the light copy shifted by one
    // still fits inside the widget.
    DrawOutline(painter, frame, palette().color(QPalette::Dark));
    DrawOutline(painter, frame.translated(1, 1), palette().color(QPalette::Light));
    // Lifts the clip, which would otherwise cut away the caption drawn in the gap.
    painter.restore();

    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(CaptionLeft, metrics.ascent(), caption);
}

void AutoSizeLabel::SetCaption(const QString& caption)
{
    setText(caption);
    AdjustToCaption();
}

void AutoSizeLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        AdjustToCaption();
}

void MemoWidget::insertFromMimeData(const QMimeData* source)
{
    if (BringsText(source))
        QPlainTextEdit::insertFromMimeData(source);
}
