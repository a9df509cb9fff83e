// The root of UserSettings.json: the version stamp and the nine settings sections.
//
// A new record holds Version only; a section is absent (std::nullopt, written as null) until a
// file supplies it or SettingsManager::EnsureSettings adds it. After SettingsManager::LoadSettings
// every section is present. The members are the JSON keys, in the order the file writes them.
#pragma once

#include "core/Config/Gallery.h"
#include "core/Config/ImageScaling.h"
#include "core/Config/Navigation.h"
#include "core/Config/Sorting.h"
#include "core/Config/StartUp.h"
#include "core/Config/Theme.h"
#include "core/Config/UIProperties.h"
#include "core/Config/WindowProperties.h"
#include "core/Config/Zoom.h"

#include <boost/describe/class.hpp>

#include <optional>

namespace mervane::core {

struct AppSettings
{
    static constexpr double CurrentVersion = 1.8;

    double Version = CurrentVersion;
    // The section types are named with their namespace: each member has the name of its type.
    std::optional<core::WindowProperties> WindowProperties;
    std::optional<core::UIProperties> UIProperties;
    std::optional<core::Theme> Theme;
    std::optional<core::Gallery> Gallery;
    std::optional<core::ImageScaling> ImageScaling;
    std::optional<core::Sorting> Sorting;
    std::optional<core::Zoom> Zoom;
    std::optional<core::StartUp> StartUp;
    std::optional<core::Navigation> Navigation;
};

BOOST_DESCRIBE_STRUCT(AppSettings, (),
    (Version, WindowProperties, UIProperties, Theme, Gallery, ImageScaling, Sorting, Zoom, StartUp, Navigation))

} // namespace mervane::core
