#!/usr/bin/env bash
# The check that every wait of the tests scales (scripts/scale-test-waits.py), over one small test
# file per case in a temporary folder: what --check must refuse (a direct Qt wait, with or without its
# limit, an unscaled QML tryCompare or tryVerify, a QSignalSpy's wait) and let through (the scaled
# helpers, waits in comments and strings), and that the rewrite turns each refused text into the one
# given, which the check then lets through.
set -euo pipefail
script=${1:?usage: scaled-waits-cases.sh path/to/scale-test-waits.py}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
case_number=0
fail() {
  echo "FAIL $1"
  failures=$((failures + 1))
}
# expect pass|fail NAME FILE-NAME, with the file's text on standard input (it goes to tests/ui/FILE-NAME).
expect() {
  local want=$1 name=$2 file=$3 got=pass output root
  case_number=$((case_number + 1))
  root=$work/case$case_number
  mkdir -p "$root/tests/ui"
  cat > "$root/tests/ui/$file"
  output=$(python3 "$script" --check "$root" 2>&1) || got=fail
  if [[ $got != "$want" ]]; then
    fail "$name: expected $want, got $got"
    echo "$output"
  else
    echo "ok   $name"
  fi
  last_root=$root
  last_file=$root/tests/ui/$file
}
# rewrites_to NAME, with the text the last case's file must become on standard input.
rewrites_to() {
  local name=$1 want
  want=$(cat)
  python3 "$script" "$last_root" > /dev/null
  if [[ "$(cat "$last_file")" != "$want" ]]; then
    fail "$name: rewritten as"
    cat "$last_file"
  elif ! python3 "$script" --check "$last_root" > /dev/null; then
    fail "$name: still refused once rewritten"
  else
    echo "ok   $name"
  fi
}

expect fail "a QTest::qWaitFor with its limit" Case.cpp <<'EOF'
#include "core/Thing.h"

void f()
{
    EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 10000));
}
EOF
rewrites_to "it becomes the scaled wait, and the file includes its header" <<'EOF'
#include "core/Thing.h"
#include "tests/support/TestTimeouts.h"

void f()
{
    EXPECT_TRUE(mervane::test::waitFor([&] { return done; }, 10000));
}
EOF

expect fail "a QTest::qWaitFor with Qt's default limit, across lines" Case.cpp <<'EOF'
#include "tests/support/TestTimeouts.h"

bool f()
{
    return QTest::qWaitFor(
        [&] {
            step(u'x', 1'000);
            return done;
        });
}
EOF
rewrites_to "it keeps the default" <<'EOF'
#include "tests/support/TestTimeouts.h"

bool f()
{
    return mervane::test::waitFor([&] {
        step(u'x', 1'000);
        return done;
    });
}
EOF

expect fail "a window waited for, its limit scaled by hand" Case.cpp <<'EOF'
#include "tests/support/TestTimeouts.h"

void f()
{
    QVERIFY(QTest::qWaitForWindowExposed(&scene.window()));
    QVERIFY(QTest::qWaitForWindowActive(window, scaled(2000)));
}
EOF
rewrites_to "they become the window helpers" <<'EOF'
#include "tests/support/TestTimeouts.h"

void f()
{
    QVERIFY(mervane::test::waitForWindowExposed(&scene.window()));
    QVERIFY(mervane::test::waitForWindowActive(window, 2000));
}
EOF

expect fail "a QSignalSpy's wait" Case.cpp <<'EOF'
#include "tests/support/TestTimeouts.h"

void f()
{
    QSignalSpy fired(&timer, &QTimer::timeout);
    ASSERT_TRUE(fired.wait(2000));
    ASSERT_TRUE(fired.wait());
}
EOF
rewrites_to "its limit is scaled" <<'EOF'
#include "tests/support/TestTimeouts.h"

void f()
{
    QSignalSpy fired(&timer, &QTimer::timeout);
    ASSERT_TRUE(fired.wait(mervane::test::scaled(2000)));
    ASSERT_TRUE(fired.wait(mervane::test::scaled(5000)));
}
EOF

expect pass "the scaled helpers, and Qt's waits in comments and strings" Case.cpp <<'EOF'
#include "tests/support/TestTimeouts.h"

// QTest::qWaitFor([&] { return done; }) would not scale.
void f(QWaitCondition& condition)
{
    EXPECT_TRUE(mervane::test::waitFor([&] { return done; }, 10000));
    QVERIFY(mervane::test::waitForWindowExposed(window));
    log("QTest::qWaitForWindowActive(window)");
    QSignalSpy fired(&timer, &QTimer::timeout);
    ASSERT_TRUE(fired.wait(mervane::test::scaled(2000)));
    condition.wait(&mutex);
}
EOF

expect fail "QTRY waits in a GoogleTest file, which nothing scales" CaseTest.cpp <<'EOF'
#include "tests/support/TestTimeouts.h"

TEST(CaseTest, Waits)
{
    QTRY_COMPARE(service.requests.size(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(controller.isPrepared(), 30000);
}
EOF
rewrites_to "they take scaled limits" <<'EOF'
#include "tests/support/TestTimeouts.h"

TEST(CaseTest, Waits)
{
    QTRY_COMPARE_WITH_TIMEOUT(service.requests.size(), 1, mervane::test::scaled(5000));
    QTRY_VERIFY_WITH_TIMEOUT(controller.isPrepared(), mervane::test::scaled(30000));
}
EOF

expect pass "QTRY waits in a Qt Test file, whose program scales them" tst_Case.cpp <<'EOF'
void Case::waits()
{
    QTRY_COMPARE(service.requests.size(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(controller.isPrepared(), 30000);
}
EOF

expect fail "QML waits with Qt Quick Test's default and with limits" tst_Case.qml <<'EOF'
TestCase {
    function test_open() {
        tryCompare(menu, "opened", true)
        tryVerify(() => view.contentY > 0, 2000, "the list scrolls, then")
        tryCompare(menu.sub, "text", "a, b", 1000)
        tryVerify(function() { return Math.max(a, b) > 0 })
    }
}
EOF
rewrites_to "each takes testTimeouts.scaled" <<'EOF'
TestCase {
    function test_open() {
        tryCompare(menu, "opened", true, testTimeouts.scaled(5000))
        tryVerify(() => view.contentY > 0, testTimeouts.scaled(2000), "the list scrolls, then")
        tryCompare(menu.sub, "text", "a, b", testTimeouts.scaled(1000))
        tryVerify(function() { return Math.max(a, b) > 0 }, testTimeouts.scaled(5000))
    }
}
EOF

expect pass "scaled QML waits, and waits in QML comments and strings" tst_Case.qml <<'EOF'
TestCase {
    // tryCompare(menu, "opened", true) would not scale.
    function test_open() {
        tryCompare(menu, "opened", true, testTimeouts.scaled(5000))
        tryVerify(() => view.contentY > 0, testTimeouts.scaled(2000), "tryVerify(x)")
    }
}
EOF

if ((failures > 0)); then
  echo "$failures case(s) failed"
  exit 1
fi
echo "all cases passed"
