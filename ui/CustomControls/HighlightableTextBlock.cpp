/*
 * Draws plain text with one recoloured range and reports the size it needs. The setters go through
 * assign(), which remeasures only for text and font, asks for a repaint and then notifies.
 * measure() and paint() each build their own QTextLayout through the shared layOut(), so the
 * implicit size and the drawn lines follow the same font, direction and line breaks. No layout is
 * kept between calls, only the property values.
 */
#include "HighlightableTextBlock.h"

#include <QLocale>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace mervane::ui {

namespace {
// Wide enough that no line of a file name or a title is ever broken for lack of room.
constexpr qreal unboundedLineWidth = 1.0e6;
} // namespace

HighlightableTextBlock::HighlightableTextBlock(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    m_font.setPixelSize(12);
}

// An unchanged value ends the call early, with no repaint and no signal. Otherwise the member, and
// for Measure the implicit size, are up to date before the signal, so a handler reads the new
// state.
template <typename T>
void HighlightableTextBlock::assign(T& member, const T& value, void (HighlightableTextBlock::*changed)(), Layout layout)
{
    if (member == value)
        return;
    member = value;
    if (layout == Layout::Measure)
        measure();
    update();
    Q_EMIT(this->*changed)();
}

void HighlightableTextBlock::setText(const QString& text)
{
    assign(m_text, text, &HighlightableTextBlock::textChanged, Layout::Measure);
}

void HighlightableTextBlock::setForeground(const QColor& color)
{
    assign(m_foreground, color, &HighlightableTextBlock::foregroundChanged, Layout::Keep);
}

void HighlightableTextBlock::setHighlightBrush(const QColor& color)
{
    assign(m_highlightBrush, color, &HighlightableTextBlock::highlightBrushChanged, Layout::Keep);
}

void HighlightableTextBlock::resetHighlightBrush()
{
    setHighlightBrush(QColor());
}

void HighlightableTextBlock::setHighlightStart(int index)
{
    assign(m_highlightStart, index, &HighlightableTextBlock::highlightStartChanged, Layout::Keep);
}

void HighlightableTextBlock::setHighlightEnd(int index)
{
    assign(m_highlightEnd, index, &HighlightableTextBlock::highlightEndChanged, Layout::Keep);
}

void HighlightableTextBlock::setFont(const QFont& font)
{
    assign(m_font, font, &HighlightableTextBlock::fontChanged, Layout::Measure);
}

std::optional<std::pair<int, int>> HighlightableTextBlock::highlightRange(
    qsizetype length, int start, int end, bool hasBrush)
{
    // Start and end arrive through separate setters, so a passing mix such as start 5 with an old
    // end 3 shows no highlight. With length 8, 5 to 8 is valid and 5 to 9 is not.
    if (!hasBrush || start < 0 || end <= start || end > length)
        return std::nullopt;
    return std::pair { start, end };
}

std::optional<std::pair<int, int>> HighlightableTextBlock::highlightRange() const
{
    return highlightRange(m_text.size(), m_highlightStart, m_highlightEnd, m_highlightBrush.isValid());
}

QString HighlightableTextBlock::layoutText() const
{
    // Explicit line breaks start new lines; nothing else does. Each character keeps its index, so
    // the highlight range still counts in the text's own units ("\r\n" is one break).
    QString text = m_text;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // For "a\r\nb" the \r at 1 becomes the zero width character and the \n at 2 the separator,
        // so b stays at 3. Dropping the \r would shift a highlight after it by one.
        if (text[i] == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
            text[i] = QChar(0x200B); // zero width
        else if (text[i] == QLatin1Char('\n') || text[i] == QLatin1Char('\r'))
            text[i] = QChar::LineSeparator;
    }
    return text;
}

void HighlightableTextBlock::layOut(
    QTextLayout& layout, const QString& text, const QList<QTextLayout::FormatRange>& formats) const
{
    layout.setText(text);
    layout.setFont(m_font);
    QTextOption option(Qt::AlignLeft | Qt::AlignAbsolute);
    option.setTextDirection(QLocale().textDirection());
    option.setWrapMode(QTextOption::ManualWrap);
    layout.setTextOption(option);
    layout.setFormats(formats);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    qreal y = 0;
    // createLine() returns an invalid line once the text is used up; each line's top is the sum of
    // the heights before it.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(unboundedLineWidth);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
}

void HighlightableTextBlock::measure()
{
    if (m_text.isEmpty()) {
        setImplicitSize(0, 0);
        return;
    }
    // The width ends at the last visible character of the widest line: trailing spaces of each
    // line are left out of the measured text.
    QStringList lines = layoutText().split(QChar::LineSeparator);
    for (QString& line : lines) {
        // Only this copy is trimmed; paint() lays out the untrimmed text, whose indexes the
        // highlight needs.
        while (!line.isEmpty() && line.back().isSpace())
            line.chop(1);
    }
    QTextLayout layout;
    layOut(layout, lines.join(QChar::LineSeparator), {});
    qreal width = 0;
    qreal height = 0;
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        width = std::max(width, line.naturalTextWidth());
        height += line.height();
    }
    // Rounded up so that a width of 40.2 gives 41 and no part of a pixel is lost.
    setImplicitSize(std::ceil(width), std::ceil(height));
}

void HighlightableTextBlock::paint(QPainter* painter)
{
    if (m_text.isEmpty())
        return;
    QList<QTextLayout::FormatRange> formats;
    QTextLayout::FormatRange whole;
    whole.start = 0;
    whole.length = static_cast<int>(m_text.size());
    whole.format.setForeground(m_foreground);
    formats.append(whole);
    if (const auto range = highlightRange()) {
        QTextLayout::FormatRange highlight;
        highlight.start = range->first;
        highlight.length = range->second - range->first;
        highlight.format.setForeground(m_highlightBrush);
        // Added after the whole-text range, because the later format wins where two overlap.
        formats.append(highlight);
    }
    QTextLayout layout;
    layOut(layout, layoutText(), formats);
    painter->setRenderHint(QPainter::TextAntialiasing);
    layout.draw(painter, QPointF(0, 0));
}

} // namespace mervane::ui
