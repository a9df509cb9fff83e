// The resting look that a frame class gives a button (StyleClass.frame); the button's own colours,
// where a view sets them, win over it.
//
//   ButtonBorder  147 x 40, main button background, outer border of 1, corners of 4, a soft shadow
//   BorderStyle   37 x 35 with 7 of space on its left, main border of 1, corners of 2
//   MainBtn       as wide as its content, 35 high, padding 10, secondary background
//
// Classes combine as the shared sheet declares them: where two set the same value, the later of
// ButtonBorder, BorderStyle and MainBtn wins (BorderStyle | MainBtn: as wide as its content, 35 high,
// 7 of space on its left, padding 10, secondary background, main border of 1, corners of 2).
//
// Sizes are NaN and the padding -1 where the class sets none; colours follow theme changes.
#pragma once

#include "ui/OrvixTheme/StyleClass.h"

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace mervane::ui {

class FrameLook : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(mervane::ui::StyleClass::FrameClasses frame READ frame WRITE setFrame NOTIFY lookChanged FINAL)
    Q_PROPERTY(QColor background READ background NOTIFY lookChanged FINAL)
    Q_PROPERTY(QColor border READ border NOTIFY lookChanged FINAL)
    Q_PROPERTY(double borderWidth READ borderWidth NOTIFY lookChanged FINAL)
    Q_PROPERTY(double radius READ radius NOTIFY lookChanged FINAL)
    Q_PROPERTY(double width READ width NOTIFY lookChanged FINAL)
    Q_PROPERTY(double height READ height NOTIFY lookChanged FINAL)
    Q_PROPERTY(double leftSpace READ leftSpace NOTIFY lookChanged FINAL)
    Q_PROPERTY(double padding READ padding NOTIFY lookChanged FINAL)
    Q_PROPERTY(bool shadow READ shadow NOTIFY lookChanged FINAL)

public:
    explicit FrameLook(QObject* parent = nullptr);

    StyleClass::FrameClasses frame() const { return m_frame; }
    void setFrame(StyleClass::FrameClasses frame);

    QColor background() const;
    QColor border() const;
    double borderWidth() const;
    double radius() const;
    double width() const;
    double height() const;
    double leftSpace() const;
    double padding() const;
    bool shadow() const;

Q_SIGNALS:
    void lookChanged();

private:
    bool has(StyleClass::FrameClass frame) const { return m_frame.testFlag(frame); }

    StyleClass::FrameClasses m_frame;
};

} // namespace mervane::ui
