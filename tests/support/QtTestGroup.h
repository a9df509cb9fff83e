// Included before anything else in the Qt Test program of a library, which holds every Qt Test file
// of that library: QTEST_MAIN and its kin register the file's test instead of defining main(), and
// the program's main() runs the one test named on its command line, in a process of its own as
// before. Files compiled in one batch may each import the same QML plugin: it is registered once.
// Every QTRY_* wait lasts as many times longer as the run's time factor asks (TestTimeouts.h).
#pragma once

#include "tests/support/TestTimeouts.h"

#include <QtQml/qqmlextensionplugin.h>
#include <QtTest/QtTest>

namespace mervane::test {

using QtTestMain = int (*)(int argc, char* argv[]);

// Registers the test of a source file under the file's base name ("tst_Name"); returns true.
bool registerQtTest(const char* sourceFile, QtTestMain main);

// Registers a static plugin unless it already is; returns true.
bool importStaticPlugin(const QStaticPlugin (*plugin)());

} // namespace mervane::test

#undef QTEST_MAIN_WRAPPER
#define QTEST_MAIN_WRAPPER(TestObject, ...)                                                                            \
    static int mervaneQtTestMain_##TestObject(int argc, char* argv[])                                                  \
    {                                                                                                                  \
        TESTLIB_SELFCOVERAGE_START(#TestObject)                                                                        \
        QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>();                                             \
        __VA_ARGS__                                                                                                    \
        TestObject tc;                                                                                                 \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&tc, argc, argv);                                                                          \
    }                                                                                                                  \
    [[maybe_unused]] static const bool mervaneQtTestRegistered_##TestObject                                            \
        = mervane::test::registerQtTest(__FILE__, &mervaneQtTestMain_##TestObject);

#define MERVANE_QT_TEST_JOIN2(a, b) a##b
#define MERVANE_QT_TEST_JOIN(a, b) MERVANE_QT_TEST_JOIN2(a, b)
#undef Q_IMPORT_QML_PLUGIN
#define Q_IMPORT_QML_PLUGIN(PLUGIN)                                                                                    \
    extern const QT_PREPEND_NAMESPACE(QStaticPlugin) qt_static_plugin_##PLUGIN();                                      \
    [[maybe_unused]] static const bool MERVANE_QT_TEST_JOIN(mervaneQmlPluginImported_, __COUNTER__)                    \
        = mervane::test::importStaticPlugin(&qt_static_plugin_##PLUGIN);

// Qt Test's own waiting loop of every QTRY_* macro, given the scaled time limit.
// clang-format off
#undef QTRY_IMPL
#define QTRY_IMPL(expr, timeout)                                                                                       \
    const int qt_test_timeoutValue = ::mervane::test::scaled(timeout);                                                 \
    const int qt_test_step = qt_test_timeoutValue < 350 ? qt_test_timeoutValue / 7 + 1 : 50;                           \
    { QTRY_LOOP_IMPL(expr, qt_test_timeoutValue, qt_test_step) }                                                       \
    QTRY_TIMEOUT_DEBUG_IMPL(expr, qt_test_timeoutValue, qt_test_step)
// clang-format on
