// Where a draggable progress bar's thumb sits for an index, and which index a drag reaches.
// The thumb travels the track's free length (track width minus thumb width): index 0 at the left
// end, `maximum` at the right. A drag moves the index by its share of that length times the drag
// sensitivity, rounded to the nearest index and kept within 0..maximum.
#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace mervane::ui {

class ProgressDrag : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit ProgressDrag(QObject* parent = nullptr);

    Q_INVOKABLE static double thumbOffset(int index, int maximum, double freeLength);
    Q_INVOKABLE static int indexAfterDrag(
        int startIndex, double dragDistance, int maximum, double freeLength, double sensitivity);
};

} // namespace mervane::ui
