/*
 * Turns one path literal into a QPainterPath, its fill rule and its bounds. Reader walks the text
 * and hands out numbers, flags and command letters, and Builder holds the path so far with the
 * current point, the figure's start and the last control points. The parse loop reads a command or
 * a repeat of the last, fetches its operands and passes absolute points to Builder. The result is
 * filled in only after the whole text has been read, so a failure part way leaves it empty and
 * invalid.
 */
#include "ui/OrvixTheme/Icons/IconPathParser.h"

#include <QLoggingCategory>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

Q_LOGGING_CATEGORY(lcIcons, "mervane.icons", QtWarningMsg)

namespace mervane::ui {

namespace {

class Reader
{
public:
    explicit Reader(QStringView text)
        : m_text(text)
    { }

    void skipSeparators()
    {
        while (m_pos < m_text.size() && (m_text[m_pos].isSpace() || m_text[m_pos] == u','))
            ++m_pos;
    }
    bool atEnd()
    {
        skipSeparators();
        return m_pos >= m_text.size();
    }
    QChar peek() const { return m_text[m_pos]; }
    QChar take() { return m_text[m_pos++]; }
    bool atNumber()
    {
        if (atEnd())
            return false;
        const QChar c = peek();
        return c.isDigit() || c == u'-' || c == u'+' || c == u'.';
    }

    // Takes the longest run that forms one number and stops there, so operands may touch: "10-5"
    // gives 10 and -5, and "1.5.5" gives 1.5 and .5. No digits at all, or a value too large for a
    // double, gives nullopt.
    std::optional<double> number()
    {
        if (!atNumber())
            return std::nullopt;
        const qsizetype start = m_pos;
        if (peek() == u'-' || peek() == u'+')
            ++m_pos;
        bool digits = false;
        while (m_pos < m_text.size() && m_text[m_pos].isDigit()) {
            ++m_pos;
            digits = true;
        }
        if (m_pos < m_text.size() && m_text[m_pos] == u'.') {
            ++m_pos;
            while (m_pos < m_text.size() && m_text[m_pos].isDigit()) {
                ++m_pos;
                digits = true;
            }
        }
        if (!digits)
            return std::nullopt;
        // The exponent is scanned with a separate index and taken only if a digit follows: "2e-3"
        // is read whole, while in "2e" the cursor stays before the e, which is no command letter,
        // so the literal fails.
        if (m_pos < m_text.size() && (m_text[m_pos] == u'e' || m_text[m_pos] == u'E')) {
            qsizetype p = m_pos + 1;
            if (p < m_text.size() && (m_text[p] == u'-' || m_text[p] == u'+'))
                ++p;
            if (p < m_text.size() && m_text[p].isDigit()) {
                while (p < m_text.size() && m_text[p].isDigit())
                    ++p;
                m_pos = p;
            }
        }
        bool ok = false;
        const double value = m_text.sliced(start, m_pos - start).toDouble(&ok);
        return ok && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
    }

    // Arc flags are single digits and may be written without separators ("a1 1 0 011 1").
    std::optional<bool> flag()
    {
        if (atEnd())
            return std::nullopt;
        const QChar c = take();
        if (c == u'0')
            return false;
        if (c == u'1')
            return true;
        return std::nullopt;
    }

private:
    QStringView m_text;
    qsizetype m_pos = 0;
};

class Builder
{
public:
    QPainterPath path;
    QPointF current;
    QPointF figureStart;
    std::optional<QPointF> lastCubicControl;
    std::optional<QPointF> lastQuadControl;
    double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;

    void notePoint(QPointF p)
    {
        minX = std::min(minX, p.x());
        maxX = std::max(maxX, p.x());
        minY = std::min(minY, p.y());
        maxY = std::max(maxY, p.y());
    }
    void moveTo(QPointF p)
    {
        path.moveTo(p);
        notePoint(p);
        current = figureStart = p;
    }
    void lineTo(QPointF p)
    {
        path.lineTo(p);
        current = p;
    }
    void cubicTo(QPointF c1, QPointF c2, QPointF p)
    {
        path.cubicTo(c1, c2, p);
        current = p;
    }
    void close()
    {
        path.closeSubpath();
        current = figureStart;
    }

    // The endpoint form of an elliptical arc as cubic segments of at most 90 degrees.
    void arcTo(double rx, double ry, double rotationDegrees, bool largeArc, bool sweep, QPointF to)
    {
        const QPointF from = current;
        // An arc that ends where it starts draws nothing; a full circle therefore has to be
        // written as two or more arcs.
        if (from == to)
            return;
        rx = std::abs(rx);
        ry = std::abs(ry);
        if (rx == 0 || ry == 0) {
            lineTo(to);
            return;
        }
        const double phi = rotationDegrees * std::numbers::pi / 180.0;
        const double cosPhi = std::cos(phi), sinPhi = std::sin(phi);
        const double dx = (from.x() - to.x()) / 2, dy = (from.y() - to.y()) / 2;
        const double x1 = cosPhi * dx + sinPhi * dy, y1 = -sinPhi * dx + cosPhi * dy;
        // Above 1 the radii are too small to span the chord, so both grow by the same factor until
        // they just do. Radii of 1 from (0, 0) to (4, 0) give x1 = -2, lambda = 4 and radii of 2.
        const double lambda = (x1 * x1) / (rx * rx) + (y1 * y1) / (ry * ry);
        if (lambda > 1) {
            rx *= std::sqrt(lambda);
            ry *= std::sqrt(lambda);
        }
        const double num = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
        const double den = rx * rx * y1 * y1 + ry * ry * x1 * x1;
        double coef = den == 0 ? 0 : std::sqrt(std::max(0.0, num / den));
        if (largeArc == sweep)
            coef = -coef;
        const double cx1 = coef * rx * y1 / ry, cy1 = -coef * ry * x1 / rx;
        const double cx = cosPhi * cx1 - sinPhi * cy1 + (from.x() + to.x()) / 2;
        const double cy = sinPhi * cx1 + cosPhi * cy1 + (from.y() + to.y()) / 2;
        auto angle = [](double ux, double uy, double vx, double vy) {
            return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
        };
        const double theta1 = angle(1, 0, (x1 - cx1) / rx, (y1 - cy1) / ry);
        double delta = angle((x1 - cx1) / rx, (y1 - cy1) / ry, (-x1 - cx1) / rx, (-y1 - cy1) / ry);
        // atan2 gives the shorter turn, within half a circle either way; a full turn is added or
        // taken off when its sign disagrees with sweep.
        if (!sweep && delta > 0)
            delta -= 2 * std::numbers::pi;
        else if (sweep && delta < 0)
            delta += 2 * std::numbers::pi;
        // A half circle gives 2 segments. The 1e-9 keeps a quarter turn that rounding has pushed a
        // hair over 90 degrees from being split in two.
        const int segments = std::max(1, static_cast<int>(std::ceil(std::abs(delta) / (std::numbers::pi / 2) - 1e-9)));
        const double step = delta / segments;
        // The tangent length that makes a cubic follow the arc: about 0.552 for a quarter turn. It
        // takes the sign of step, so negative turns need no case of their own.
        const double k = 4.0 / 3.0 * std::tan(step / 4);
        auto point = [&](double t) {
            const double ex = rx * std::cos(t), ey = ry * std::sin(t);
            return QPointF(cx + cosPhi * ex - sinPhi * ey, cy + sinPhi * ex + cosPhi * ey);
        };
        auto derivative = [&](double t) {
            const double ex = -rx * std::sin(t), ey = ry * std::cos(t);
            return QPointF(cosPhi * ex - sinPhi * ey, sinPhi * ex + cosPhi * ey);
        };
        double t = theta1;
        for (int i = 0; i < segments; ++i) {
            const double t2 = t + step;
            const QPointF p0 = point(t), p3 = i + 1 == segments ? to : point(t2);
            cubicTo(p0 + k * derivative(t), p3 - k * derivative(t2), p3);
            t = t2;
        }
    }
};

bool isCommand(QChar c)
{
    return QStringView(u"MmLlHhVvCcSsQqTtAaZz").contains(c);
}

} // namespace

IconPath IconPathParser::parse(QStringView data)
{
    IconPath result;
    Reader in(data);
    Builder b;
    Qt::FillRule fillRule = Qt::OddEvenFill;

    if (!in.atEnd() && (in.peek() == u'F' || in.peek() == u'f')) {
        in.take();
        const auto rule = in.flag();
        if (!rule) {
            qCWarning(lcIcons) << "Bad fill rule in icon path" << data;
            return result;
        }
        fillRule = *rule ? Qt::WindingFill : Qt::OddEvenFill;
    }

    QChar command;
    bool haveFigure = false;
    while (!in.atEnd()) {
        // Without a new letter the last command repeats, as in "L1 1 2 2", but only if a number
        // follows. z takes no operands, so a number after it is an error, as is a number before
        // the first command.
        if (isCommand(in.peek())) {
            command = in.take();
        } else if (command.isNull() || command == u'Z' || command == u'z' || !in.atNumber()) {
            qCWarning(lcIcons) << "Bad icon path" << data;
            return result;
        }
        const bool relative = command.isLower();
        // Read before the command moves the current point, so in a relative c all three points
        // count from the same start.
        const QPointF origin = relative ? b.current : QPointF();
        auto numbers = [&](int count, double* out) {
            for (int i = 0; i < count; ++i) {
                const auto v = in.number();
                if (!v)
                    return false;
                out[i] = *v;
            }
            return true;
        };
        double v[7] = {};
        const QChar upper = command.toUpper();
        // A drawing command right after z, or at the very start, opens a figure at the current
        // point, which then also counts in the bounds.
        if (upper != u'M' && upper != u'Z' && !haveFigure) {
            b.moveTo(b.current);
            haveFigure = true;
        }
        std::optional<QPointF> cubicControl, quadControl;
        switch (upper.unicode()) {
        case 'M':
            if (!numbers(2, v))
                return result;
            b.moveTo(origin + QPointF(v[0], v[1]));
            haveFigure = true;
            // Further pairs after a move are lines.
            command = relative ? QChar(u'l') : QChar(u'L');
            break;
        case 'L':
            if (!numbers(2, v))
                return result;
            b.lineTo(origin + QPointF(v[0], v[1]));
            break;
        case 'H':
            if (!numbers(1, v))
                return result;
            b.lineTo(QPointF(relative ? b.current.x() + v[0] : v[0], b.current.y()));
            break;
        case 'V':
            if (!numbers(1, v))
                return result;
            b.lineTo(QPointF(b.current.x(), relative ? b.current.y() + v[0] : v[0]));
            break;
        case 'C': {
            if (!numbers(6, v))
                return result;
            const QPointF c2 = origin + QPointF(v[2], v[3]);
            b.cubicTo(origin + QPointF(v[0], v[1]), c2, origin + QPointF(v[4], v[5]));
            cubicControl = c2;
            break;
        }
        case 'S': {
            if (!numbers(4, v))
                return result;
            // The first control point mirrors the previous one about the current point: (2, 0)
            // about (4, 2) gives (6, 4). Unless the command before was a C or S, it is the current
            // point itself.
            const QPointF c1 = b.lastCubicControl ? 2 * b.current - *b.lastCubicControl : b.current;
            const QPointF c2 = origin + QPointF(v[0], v[1]);
            b.cubicTo(c1, c2, origin + QPointF(v[2], v[3]));
            cubicControl = c2;
            break;
        }
        case 'Q':
        case 'T': {
            QPointF c, end;
            if (upper == u'Q') {
                if (!numbers(4, v))
                    return result;
                c = origin + QPointF(v[0], v[1]);
                end = origin + QPointF(v[2], v[3]);
            } else {
                if (!numbers(2, v))
                    return result;
                c = b.lastQuadControl ? 2 * b.current - *b.lastQuadControl : b.current;
                end = origin + QPointF(v[0], v[1]);
            }
            const QPointF start = b.current;
            // The same curve as a cubic: each control point lies two thirds of the way from its
            // end towards c. From (0, 0) to (6, 0) with c at (3, 3) they are (2, 2) and (4, 2).
            b.cubicTo(start + 2.0 / 3.0 * (c - start), end + 2.0 / 3.0 * (c - end), end);
            quadControl = c;
            break;
        }
        case 'A': {
            if (!numbers(3, v))
                return result;
            // large and sweep are tested for being present, not for their value. For "a1 1 0 011
            // 1" the flags are 0 and 1, and the end point 1 1 lands in v[3] and v[4].
            const auto large = in.flag();
            const auto sweep = large ? in.flag() : std::nullopt;
            if (!sweep || !numbers(2, v + 3))
                return result;
            b.arcTo(v[0], v[1], v[2], *large, *sweep, origin + QPointF(v[3], v[4]));
            break;
        }
        case 'Z':
            b.close();
            haveFigure = false;
            break;
        }
        // Both are replaced after each command, empty unless it drew a curve of that type, so a
        // line between two curves ends the smoothing.
        b.lastCubicControl = cubicControl;
        b.lastQuadControl = quadControl;
    }

    b.path.setFillRule(fillRule);
    result.path = b.path;
    if (std::isfinite(b.minX)) {
        QRectF bounds(QPointF(b.minX, b.minY), QPointF(b.maxX, b.maxY));
        // boundingRect() follows the curves rather than their control points. The noted points are
        // merged in because QPainterPath may drop a move that draws nothing.
        const QRectF drawn = b.path.boundingRect();
        bounds.setLeft(std::min(bounds.left(), drawn.left()));
        bounds.setTop(std::min(bounds.top(), drawn.top()));
        bounds.setRight(std::max(bounds.right(), drawn.right()));
        bounds.setBottom(std::max(bounds.bottom(), drawn.bottom()));
        result.bounds = bounds;
    }
    result.valid = true;
    return result;
}

} // namespace mervane::ui
