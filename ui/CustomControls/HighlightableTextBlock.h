// One line (or several, at explicit line breaks) of plain text with one range of its characters
// drawn in a second colour: the file-search results show each file name with the matching part in
// the accent colour.
//
//   text            the text, always plain: a file name is never read as markup
//   foreground      colour of the text
//   highlightBrush  colour of the highlighted characters; none (the default) draws no highlight
//   highlightStart  index of the first highlighted character (-1)
//   highlightEnd    index one past the last highlighted character (-1)
//   font            family, size, weight and style
//
// The highlight shows only when 0 <= start < end <= the text's length (UTF-16 units, as QString
// counts); any other range shows none, it is never clamped. The item's implicit size is the whole
// text's (trailing spaces not counted): it neither wraps nor elides. It draws from its top-left
// corner, right to left when the current locale writes that way, with no background.
#pragma once

#include <QColor>
#include <QFont>
#include <QQuickPaintedItem>
#include <QString>
#include <QTextLayout>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <utility>

namespace mervane::ui {

class HighlightableTextBlock : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged FINAL)
    Q_PROPERTY(QColor foreground READ foreground WRITE setForeground NOTIFY foregroundChanged FINAL)
    Q_PROPERTY(QColor highlightBrush READ highlightBrush WRITE setHighlightBrush RESET resetHighlightBrush NOTIFY
            highlightBrushChanged FINAL)
    Q_PROPERTY(int highlightStart READ highlightStart WRITE setHighlightStart NOTIFY highlightStartChanged FINAL)
    Q_PROPERTY(int highlightEnd READ highlightEnd WRITE setHighlightEnd NOTIFY highlightEndChanged FINAL)
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY fontChanged FINAL)

public:
    explicit HighlightableTextBlock(QQuickItem* parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString& text);
    QColor foreground() const { return m_foreground; }
    void setForeground(const QColor& color);
    QColor highlightBrush() const { return m_highlightBrush; }
    void setHighlightBrush(const QColor& color);
    void resetHighlightBrush();
    int highlightStart() const { return m_highlightStart; }
    void setHighlightStart(int index);
    int highlightEnd() const { return m_highlightEnd; }
    void setHighlightEnd(int index);
    QFont font() const { return m_font; }
    void setFont(const QFont& font);

    // The characters drawn in the highlight colour, as [start, end), or none.
    static std::optional<std::pair<int, int>> highlightRange(qsizetype length, int start, int end, bool hasBrush);
    std::optional<std::pair<int, int>> highlightRange() const;

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void textChanged();
    void foregroundChanged();
    void highlightBrushChanged();
    void highlightStartChanged();
    void highlightEndChanged();
    void fontChanged();

private:
    // Text and font change the size; colours and the range only redraw.
    enum class Layout { Measure, Keep };
    template <typename T>
    void assign(T& member, const T& value, void (HighlightableTextBlock::*changed)(), Layout layout);
    // The text with its line breaks turned into line separators, every index kept.
    QString layoutText() const;
    // Lays `text` out as one block, lines broken only where it breaks them.
    void layOut(QTextLayout& layout, const QString& text, const QList<QTextLayout::FormatRange>& formats) const;
    void measure();

    QString m_text;
    QColor m_foreground { Qt::black };
    QColor m_highlightBrush;
    int m_highlightStart = -1;
    int m_highlightEnd = -1;
    QFont m_font;
};

} // namespace mervane::ui
