// How long the tests wait for what they expect. A build with a sanitizer runs several times slower,
// and a machine busy with other work slows every test down: MERVANE_TEST_TIME_FACTOR (a whole number,
// 1 when unset; scripts/test-sanitized sets it, and CTest hands every test the build's value) makes
// every time limit that many times longer - CTest's limits, the Qt tests' QTRY_* waits
// (QtTestGroup.h), the waits below and the real-window scenarios' (tests/smoke/xvfb-lib.sh). It only
// lengthens how long a test may wait for something that does happen: what a test checks stays the
// same.
#pragma once

#include <QtCore/qtestsupport_core.h>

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

} // namespace mervane::test
