// The program's recurring animations. Fades, height changes and slides are the QML components
// OpacityAnimation, HeightAnimation and CenteringAnimation (linear, 0 to 1 with the end value held);
// this class converts their durations and plays the copy feedback.
//
// CopyAnimation: after a copy to the clipboard, a duplicate or a copied crop, the main view darkens
// to 40 % black and back (200 ms each way), and its overlay goes 200 ms later; the task completes
// then, about 600 ms after the call. The main view declares one CopyFeedbackOverlay, which draws one
// rectangle per run (copyRunStarted), so overlapping runs each add and remove their own. Without an
// overlay (no main window yet) the task completes at once.
#pragma once

#include "ui/ViewModels/Services/ICopyFeedback.h"

#include <QHash>
#include <QObject>
#include <QPromise>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <memory>

class QJSEngine;
class QQmlEngine;

namespace mervane::ui {

class AnimationsHelper : public QObject, public ICopyFeedback
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int copyRunCount READ copyRunCount NOTIFY copyRunCountChanged FINAL)

public:
    static constexpr int copyFadeMilliseconds = 200;
    static constexpr int copyLingerMilliseconds = 200;

    static AnimationsHelper* instance();
    static AnimationsHelper* create(QQmlEngine*, QJSEngine*);

    // A duration in seconds as whole milliseconds; std::invalid_argument for a value that is not a
    // number, a negative one or one too large for a duration.
    static int millisecondsFromSeconds(double seconds);
    // The same for QML: a JavaScript RangeError instead of the exception.
    Q_INVOKABLE int durationFromSeconds(double seconds);

    QCoro::Task<> CopyAnimation() override;
    // Starts the copy feedback from QML (the task runs on its own).
    Q_INVOKABLE void playCopyAnimation();

    // Runs started and not yet finished.
    int copyRunCount() const;
    // For CopyFeedbackOverlay: it is shown or gone, and the rectangle of a run has finished.
    Q_INVOKABLE void attachOverlay();
    Q_INVOKABLE void detachOverlay();
    Q_INVOKABLE void copyRunFinished(int run);

Q_SIGNALS:
    void copyRunCountChanged();
    void copyRunStarted(int run);
    void copyRunEnded(int run);

private:
    explicit AnimationsHelper(QObject* parent = nullptr);

    // The runs still playing, each finished when its rectangle reports back.
    QHash<int, std::shared_ptr<QPromise<void>>> m_pendingRuns;
    int m_nextRun = 1;
    int m_overlays = 0;
};

} // namespace mervane::ui
