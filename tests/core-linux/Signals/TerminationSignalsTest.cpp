// The termination signals as close requests: each of SIGTERM, SIGHUP and SIGINT reaches the event
// loop as one request, another one while a close runs joins it, the same one again ends the process
// by that signal, one that was ignored stays ignored, and the old actions come back at the end.
#include "core-linux/TerminationSignals.h"
#include "tests/support/TestTimeouts.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include <signal.h>

using mervane::platform::TerminationSignals;

namespace {

void (*handlerOf(int signalNumber))(int)
{
    struct sigaction action
    { };
    sigaction(signalNumber, nullptr, &action);
    return action.sa_handler;
}

TEST(TerminationSignals, EachSignalIsOneCloseRequestOnTheEventLoop)
{
    for (const int signalNumber : { SIGTERM, SIGHUP, SIGINT }) {
        TerminationSignals signals;
        ASSERT_TRUE(signals.isInstalled());
        EXPECT_TRUE(signals.handles(signalNumber));
        QSignalSpy requests(&signals, &TerminationSignals::closeRequested);
        raise(signalNumber);
        // Not inside the handler: the request waits for the event loop.
        EXPECT_EQ(requests.count(), 0);
        ASSERT_TRUE(mervane::test::waitFor([&] { return requests.count() > 0; }, 5000)) << strsignal(signalNumber);
        QTest::qWait(20);
        EXPECT_EQ(requests.count(), 1);
        EXPECT_EQ(requests.at(0).at(0).toInt(), signalNumber);
    }
}

TEST(TerminationSignals, AnotherSignalWhileClosingJoinsTheClose)
{
    // A logout sends SIGTERM and then SIGHUP.
    TerminationSignals signals;
    QSignalSpy requests(&signals, &TerminationSignals::closeRequested);
    raise(SIGTERM);
    raise(SIGHUP);
    ASSERT_TRUE(mervane::test::waitFor([&] { return requests.count() == 2; }, 5000));
    EXPECT_EQ(requests.at(0).at(0).toInt(), SIGTERM);
    EXPECT_EQ(requests.at(1).at(0).toInt(), SIGHUP);
}

TEST(TerminationSignalsDeathTest, TheSameSignalAgainEndsTheProcessAtOnce)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const int signalNumber : { SIGTERM, SIGINT }) {
        EXPECT_EXIT(
            {
                TerminationSignals signals;
                raise(signalNumber);
                fputs("the first one is a request\n", stderr);
                // The event loop never comes round: the second one must not wait for it.
                raise(signalNumber);
                std::_Exit(0);
            },
            ::testing::KilledBySignal(signalNumber), "the first one is a request")
            << strsignal(signalNumber);
    }
}

TEST(TerminationSignals, AnIgnoredSignalStaysIgnoredAndOldActionsComeBack)
{
    signal(SIGHUP, SIG_IGN);
    {
        TerminationSignals signals;
        EXPECT_FALSE(signals.handles(SIGHUP));
        EXPECT_EQ(handlerOf(SIGHUP), SIG_IGN);
        EXPECT_TRUE(signals.handles(SIGTERM));
        EXPECT_NE(handlerOf(SIGTERM), SIG_DFL);
        QSignalSpy requests(&signals, &TerminationSignals::closeRequested);
        raise(SIGHUP);
        QTest::qWait(50);
        EXPECT_EQ(requests.count(), 0);
    }
    EXPECT_EQ(handlerOf(SIGHUP), SIG_IGN);
    EXPECT_EQ(handlerOf(SIGTERM), SIG_DFL);
    EXPECT_EQ(handlerOf(SIGINT), SIG_DFL);
    signal(SIGHUP, SIG_DFL);
}

} // namespace
