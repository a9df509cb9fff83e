// The in-window message that the message overlay shows and fades out.
//
// A writer sets DisplayDuration, then IsCentered, then Message: the display starts on the change of
// Message and reads the placement and duration of the same message. A message equal to the previous
// one changes nothing and so shows nothing. The continual message (a value that changes in quick
// succession, such as the zoom percentage) bypasses these properties through ContinualMessage.
#pragma once

#include "core/Infrastructure/Property.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace mervane::ui {

class ToolTipViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The tooltip subscription creates the tooltip view model.")

    MERVANE_PROPERTY(QString, Message)
    // true: centred vertically in the main view; false: at the bottom with a margin of 15.
    MERVANE_PROPERTY(bool, IsCentered, false)
    // How long the message stays fully visible before it fades out, in milliseconds.
    MERVANE_PROPERTY(int, DisplayDuration, 2500)

public:
    explicit ToolTipViewModel(QObject* parent = nullptr);

Q_SIGNALS:
    // Shows `text` at once at full opacity (replacing a continual message on show) and fades it out
    // 0.5 s long after `intervalMs` has passed since the last one.
    void ContinualMessage(const QString& text, bool centered, int intervalMs);
};

} // namespace mervane::ui
