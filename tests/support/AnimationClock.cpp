#include "tests/support/AnimationClock.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QtCore/qtestsupport_core.h>

// Qt's own header of the clock, written with the signal keyword this project turns off.
#define emit
#include <QtCore/private/qabstractanimation_p.h>
#undef emit

namespace mervane::test {

bool animationsRunning()
{
    // A new animation joins its timer through one queued call, and the timer joins the clock
    // through another.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    return QUnifiedTimer::instance()->runningAnimationCount() > 0;
}

bool waitForAnimationsToEnd(int milliseconds)
{
    const QDeadlineTimer deadline(milliseconds);
    while (animationsRunning()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(5);
    }
    return true;
}

SlowAnimations::SlowAnimations(double factor)
{
    QUnifiedTimer::instance()->setSlowdownFactor(factor);
    QUnifiedTimer::instance()->setSlowModeEnabled(true);
}

SlowAnimations::~SlowAnimations()
{
    QUnifiedTimer::instance()->setSlowModeEnabled(false);
}

} // namespace mervane::test
