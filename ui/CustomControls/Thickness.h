// Four margins (left, top, right, bottom) as one grouped property of a control:
//     TextIconButton { iconMargin.right: 6 }
#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace mervane::ui {

// The four margins are independent doubles that share one setter path and one change signal, so
// QML can bind to each of them.
class Thickness : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double left READ left WRITE setLeft NOTIFY changed)
    Q_PROPERTY(double top READ top WRITE setTop NOTIFY changed)
    Q_PROPERTY(double right READ right WRITE setRight NOTIFY changed)
    Q_PROPERTY(double bottom READ bottom WRITE setBottom NOTIFY changed)

public:
    explicit Thickness(QObject* parent = nullptr);

    double left() const { return m_left; }
    void setLeft(double value) { assign(m_left, value); }
    double top() const { return m_top; }
    void setTop(double value) { assign(m_top, value); }
    double right() const { return m_right; }
    void setRight(double value) { assign(m_right, value); }
    double bottom() const { return m_bottom; }
    void setBottom(double value) { assign(m_bottom, value); }

Q_SIGNALS:
    // Does not say which margin changed: a binding on left is evaluated again when top changes
    // too.
    void changed();

private:
    // Takes the margin to write by reference, so the comparison and the signal are written once
    // for all four setters.
    void assign(double& member, double value);

    double m_left = 0;
    double m_top = 0;
    double m_right = 0;
    double m_bottom = 0;
};

} // namespace mervane::ui
