// A main view model with fake services, fresh default settings and a private configuration folder
// (saves land there and can be read back).
#pragma once

#include "core/Config/SettingsManager.h"
#include "core/Localization/TranslationManager.h"
#include "tests/support/TestFolders.h"
#include "tests/ui/ViewModels/ViewModelFakes.h"
#include "ui/ViewModels/CurrentSettings.h"
#include "ui/ViewModels/MainViewModel.h"

#include <QFile>

#include <gtest/gtest.h>

#include <memory>

namespace mervane::test {

class ViewModelFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_configRoot = std::make_unique<ConfigRootGuard>(m_folder.path());
        core::SettingsManager::configFile().ResolvedPath.reset();
        core::SettingsManager::SetDefaults();
        // Without a language file every text is its key, which the tests compare with.
        core::TranslationManager::InstallEmptyTranslation();
        vm = std::make_unique<ui::MainViewModel>(nullptr, &window);
        vm->setNavigationService(&navigation);
        vm->setImageDisplayService(&display);
        vm->setGalleryService(&gallery);
        vm->setCropService(&crop);
        vm->setThemeService(&theme);
    }

    void TearDown() override
    {
        vm.reset();
        core::SettingsManager::SetDefaults();
        core::SettingsManager::configFile().ResolvedPath.reset();
    }

    // The settings file as the last save wrote it; empty when nothing was saved.
    QByteArray savedSettings() const
    {
        const auto& path = core::SettingsManager::configFile().ResolvedPath;
        if (!path)
            return {};
        QFile file(*path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Removes the saved file, so that the next check sees only later saves.
    void forgetSavedSettings() const
    {
        if (const auto& path = core::SettingsManager::configFile().ResolvedPath)
            QFile::remove(*path);
    }
    bool savedContains(const char* text) const { return savedSettings().contains(text); }

    TempFolder m_folder;
    std::unique_ptr<ConfigRootGuard> m_configRoot;
    CallLog log;
    FakeWindowService window { log };
    FakeNavigation navigation { log };
    FakeDisplay display { log };
    FakeGallery gallery { log };
    FakeCrop crop { log };
    FakeTheme theme { log };
    std::unique_ptr<ui::MainViewModel> vm;
};

} // namespace mervane::test
