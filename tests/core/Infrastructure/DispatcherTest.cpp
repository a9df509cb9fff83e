/*
 * Checks the order in which posted calls run on the GUI thread and how a worker thread can wait
 * for one of them. The tests run on the GUI thread, so posted work moves only while they run an
 * event loop, which the two helpers do. Worker tests follow one pattern: the worker stores its
 * result, sets an atomic flag and posts an empty call, while the test loops until the flag is set
 * and then joins before reading the result. Joining first would block the very thread that
 * invokeAndWait needs, unless a stop is requested.
 */
#include "core/Infrastructure/Dispatcher.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

using mervane::core::Dispatcher;
using mervane::core::DispatcherPriority;

namespace {

// Runs the event loop until everything posted so far, idle work included, has run.
void drainDispatcher()
{
    // The quit is posted last and at the lowest priority, so it comes behind what is already
    // queued. Work that those calls post in turn may be left for the next drain.
    QEventLoop loop;
    Dispatcher::post([&loop] { loop.quit(); }, DispatcherPriority::Idle);
    loop.exec();
}

// Spins the event loop until `done` is true (the other thread posts to wake us).
void runUntil(const std::atomic<bool>& done)
{
    // Each drain ends by its own quit, so the flag is read again after every pass even if the
    // other thread has posted nothing yet.
    while (!done.load())
        drainDispatcher();
}

} // namespace

TEST(DispatcherTest, RunsHigherPrioritiesFirstAndKeepsPostingOrderWithinOne)
{
    struct Post
    {
        DispatcherPriority priority;
        int id;
    };
    const std::vector<Post> posts {
        { DispatcherPriority::Default, 1 },
        { DispatcherPriority::Idle, 2 },
        { DispatcherPriority::Background, 3 },
        { DispatcherPriority::Send, 4 },
        { DispatcherPriority::Render, 5 },
        { DispatcherPriority::Default, 6 },
        { DispatcherPriority::Send, 7 },
        { DispatcherPriority::Idle, 8 },
        { DispatcherPriority::Background, 9 },
        { DispatcherPriority::Render, 10 },
    };
    std::vector<int> ran;
    for (const auto& post : posts)
        Dispatcher::post([&ran, id = post.id] { ran.push_back(id); }, post.priority);
    EXPECT_TRUE(ran.empty()) << "posting never runs inline";

    drainDispatcher();

    // Grouped by priority: Send 4 and 7, Render 5 and 10, Default 1 and 6, Background 3 and 9,
    // Idle 2 and 8. Within a pair the lower id was posted first.
    EXPECT_EQ(ran, (std::vector<int> { 4, 7, 5, 10, 1, 6, 3, 9, 2, 8 }));
}

TEST(DispatcherTest, IdleWorkWaitsForWorkPostedBeforeItRuns)
{
    std::vector<int> ran;
    Dispatcher::post(
        [&ran] {
            ran.push_back(1);
            // Posted by the idle call: runs in a later pass, after this Background call.
            Dispatcher::post([&ran] { ran.push_back(3); }, DispatcherPriority::Idle);
            Dispatcher::post([&ran] { ran.push_back(2); }, DispatcherPriority::Background);
        },
        DispatcherPriority::Idle);
    drainDispatcher();
    // The first drain's quit was queued before the idle call that adds 3, so only a second drain
    // is certain to reach it.
    drainDispatcher();
    EXPECT_EQ(ran, (std::vector<int> { 1, 2, 3 }));
}

TEST(DispatcherTest, PostFromWorkerRunsOnGuiThreadAndAcceptsMoveOnlyCallables)
{
    std::atomic<bool> done { false };
    QThread* ranOn = nullptr;
    int value = 0;
    std::thread worker([&] {
        // Capturing the unique_ptr makes the lambda move-only, so post() cannot store it in
        // anything that needs a copyable callable, such as std::function.
        auto payload = std::make_unique<int>(42);
        Dispatcher::post([&, payload = std::move(payload)] {
            ranOn = QThread::currentThread();
            value = *payload;
            done = true;
        });
    });
    // Returns without an event loop running, because post() only queues the call and does not wait
    // for it.
    worker.join();
    runUntil(done);
    EXPECT_EQ(ranOn, QCoreApplication::instance()->thread());
    EXPECT_EQ(value, 42);
}

TEST(DispatcherTest, InvokeAndWaitReturnsTheResultComputedOnTheGuiThread)
{
    std::atomic<bool> done { false };
    std::optional<int> result;
    QThread* ranOn = nullptr;
    std::jthread worker([&](std::stop_token stop) {
        result = Dispatcher::invokeAndWait(stop, [&] {
            ranOn = QThread::currentThread();
            return 6 * 7;
        });
        // Set after the result is stored, so the test does not leave its loop while the worker is
        // still waiting for the GUI thread.
        done = true;
        Dispatcher::post([] {});
    });
    runUntil(done);
    worker.join();
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, 42);
    EXPECT_EQ(ranOn, QCoreApplication::instance()->thread());
}

TEST(DispatcherTest, InvokeAndWaitRunsInlineOnTheGuiThread)
{
    std::stop_source source;
    bool ran = false;
    // For a callable without a result the return value is a bool saying whether it ran; with a
    // result it is an optional. No event loop runs here, so queueing the call and waiting for it
    // would never return.
    EXPECT_TRUE(Dispatcher::invokeAndWait(source.get_token(), [&] { ran = true; }));
    EXPECT_TRUE(ran);
    EXPECT_EQ(Dispatcher::invokeAndWait(source.get_token(), [] { return 5; }), std::optional<int>(5));
}

TEST(DispatcherTest, InvokeAndWaitSkipsWhenStopWasRequestedBeforehand)
{
    std::stop_source source;
    source.request_stop();
    bool ran = false;
    EXPECT_FALSE(Dispatcher::invokeAndWait(source.get_token(), [&] { ran = true; }));
    EXPECT_EQ(Dispatcher::invokeAndWait(source.get_token(), [] { return 1; }), std::nullopt);
    EXPECT_FALSE(ran);
}

TEST(DispatcherTest, GuiThreadWaitingForAWaitingWorkerReleasesItByRequestingStop)
{
    std::atomic<bool> calling { false };
    std::atomic<bool> ran { false };
    // Two levels tell two things apart: the outer one is filled once invokeAndWait has returned,
    // the inner one is empty if the call was skipped.
    std::optional<std::optional<int>> result;
    std::jthread worker([&](std::stop_token stop) {
        calling = true;
        result = Dispatcher::invokeAndWait(stop, [&] {
            ran = true;
            return 1;
        });
    });
    while (!calling.load())
        std::this_thread::yield();
    // Give the worker a moment to post and block; the outcome is the same if it has not yet.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));

    // The GUI thread blocks on the worker without running its event loop: only the stop releases it.
    worker.request_stop();
    worker.join();

    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, std::nullopt);
    // Gives a call left behind in the queue its chance to run, so that the check below means
    // something.
    drainDispatcher();
    EXPECT_FALSE(ran.load()) << "a call skipped by the stop request must never run later";
}

TEST(DispatcherTest, InvokeAndWaitReturnsTheResultOfACallThatStartedBeforeTheStop)
{
    std::atomic<bool> done { false };
    std::optional<int> result;
    // Declared before it is assigned so that the lambda can name it. The inner call runs on the
    // GUI thread, inside runUntil below, and so after the assignment has finished.
    std::jthread worker;
    worker = std::jthread([&](std::stop_token stop) {
        result = Dispatcher::invokeAndWait(stop, [&] {
            // The stop arrives while the call is already running. From then on the worker has to
            // wait for the end and take the 7, not give up with an empty result.
            worker.request_stop();
            return 7;
        });
        done = true;
        Dispatcher::post([] {});
    });
    runUntil(done);
    worker.join();
    EXPECT_EQ(result, std::optional<int>(7));
}

TEST(DispatcherTest, InvokeAndWaitRethrowsTheCallablesExceptionInTheWorker)
{
    std::atomic<bool> done { false };
    std::string message;
    std::jthread worker([&](std::stop_token stop) {
        try {
            // Thrown on the GUI thread but caught here in the worker, so the exception has to be
            // carried across and must not escape into the event loop. The return type is spelled
            // out because the body only throws.
            Dispatcher::invokeAndWait(stop, []() -> int { throw std::runtime_error("view model gone"); });
        } catch (const std::runtime_error& ex) {
            message = ex.what();
        }
        done = true;
        Dispatcher::post([] {});
    });
    runUntil(done);
    worker.join();
    EXPECT_EQ(message, "view model gone");
}
