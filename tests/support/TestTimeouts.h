// How long the tests wait for what they expect. A build with a sanitizer runs several times slower,
// and a machine busy with other work slows every test down: MERVANE_TEST_TIME_FACTOR (a whole number,
// 1 when unset; scripts/test-sanitized sets it, and CTest hands every test the build's value) makes
// every time limit that many times longer - CTest's limits, the Qt tests' QTRY_* waits
// (QtTestGroup.h), the waits below, the Qt Quick tests' tryCompare and tryVerify (testTimeouts,
// QuickTestMain.cpp.in) and the real-window scenarios' (tests/smoke/xvfb-lib.sh). Tests wait through
// these, never through QTest::qWaitFor and its kin directly (scripts/scale-test-waits.py). It only
// lengthens how long a test may wait for something that does happen: what a test checks stays the
// same.
#pragma once

#include <QtCore/qtestsupport_core.h>
#include <QtGui/qtestsupport_gui.h>

#include <algorithm>
#include <utility>

namespace mervane::test {

inline int timeFactor()
{
    static const int factor = std::max(1, qEnvironmentVariableIntValue("MERVANE_TEST_TIME_FACTOR"));
    return factor;
}

// A time limit of `milliseconds` on an unloaded machine, in this run.
inline int scaled(int milliseconds)
{
    return milliseconds * timeFactor();
}

// QTest::qWaitFor with its time limit scaled.
template <typename Predicate> [[nodiscard]] bool waitFor(Predicate predicate, int milliseconds = 5000)
{
    return QTest::qWaitFor(std::move(predicate), scaled(milliseconds));
}

// QTest::qWaitForWindowExposed and qWaitForWindowActive with their time limits scaled.
[[nodiscard]] inline bool waitForWindowExposed(QWindow* window, int milliseconds = 5000)
{
    return QTest::qWaitForWindowExposed(window, scaled(milliseconds));
}

[[nodiscard]] inline bool waitForWindowActive(QWindow* window, int milliseconds = 5000)
{
    return QTest::qWaitForWindowActive(window, scaled(milliseconds));
}

} // namespace mervane::test
