// The twelve row groups of the key-binding editor, in their fixed order (also the order in which the
// editor's filter searches them).
#pragma once

#include "core/Keybindings/KeyBindingsModel.h"

#include <QList>

#include <array>

namespace mervane::core {

enum class KeybindingGroup {
    NavigationKeys,
    ScrollAndRotateKeys,
    ZoomKeys,
    ImageControlKeys,
    InterfaceConfigurationKeys,
    FileManagementKeys,
    SortFilesKeys,
    CopyKeys,
    ToolWindowsKeys,
    WindowManagementKeys,
    WindowScalingKeys,
    StarRatingKeys,
};

inline constexpr int KeybindingGroupCount = 12;

struct KeybindingRowGroups
{
    std::array<QList<KeyBindingsModel>, KeybindingGroupCount> groups;

    QList<KeyBindingsModel>& operator[](KeybindingGroup group) { return groups[std::size_t(group)]; }
    const QList<KeyBindingsModel>& operator[](KeybindingGroup group) const { return groups[std::size_t(group)]; }
};

} // namespace mervane::core
