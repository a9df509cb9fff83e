// The plugins loaded ahead of the main window are the ones this Qt installs: a plugin renamed or
// moved by a Qt update shows here instead of silently costing the start-up its head start.
#include "ui/StartUp/QmlPluginPreload.h"

#include <gtest/gtest.h>

namespace {

TEST(QmlPluginPreloadTest, LoadsEveryPluginItAsksFor)
{
    mervane::ui::QmlPluginPreload preload;
    preload.wait();
    EXPECT_GT(mervane::ui::QmlPluginPreload::pluginCount(), 0);
    EXPECT_EQ(preload.loadedCount(), mervane::ui::QmlPluginPreload::pluginCount());
    // Waiting again (as the destructor does) is harmless.
    preload.wait();
}

} // namespace
