// The options of the print dialog's job, bound by the dialog's controls: printer and paper by name,
// orientation, scale mode and colour mode by position in their lists, copies, and four margins in
// whole millimetres. The record checks nothing (the controls keep copies to 1-200 and margins to
// 0-100); options() copies it for work off the GUI thread. Not saved: each dialog starts afresh.
#pragma once

#include "core/Infrastructure/Property.h"
#include "ui/ViewModels/Services/PrintOptions.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace mervane::ui {

class PrintSettings : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The print dialog makes its settings.")

    MERVANE_PROPERTY(QString, PrinterName)
    MERVANE_PROPERTY(QString, PaperSize)
    MERVANE_PROPERTY(int, Orientation, 0)
    MERVANE_PROPERTY(int, ScaleMode, 0)
    MERVANE_PROPERTY(int, ColorMode, 0)
    MERVANE_PROPERTY(int, Copies, 1)
    MERVANE_PROPERTY(int, MarginTop, 0)
    MERVANE_PROPERTY(int, MarginBottom, 0)
    MERVANE_PROPERTY(int, MarginLeft, 0)
    MERVANE_PROPERTY(int, MarginRight, 0)

public:
    explicit PrintSettings(QObject* parent = nullptr);

    PrintOptions options() const;
    void setOptions(const PrintOptions& options);

    // Hundredths of an inch to whole millimetres (x 0.254, halves to the even neighbour; a result past
    // the int range gives the largest int).
    static int HundredthsInchToMm(int hundredths);

Q_SIGNALS:
    // Any option that changes the page's look (all but printer and copies).
    void layoutChanged();
};

} // namespace mervane::ui
