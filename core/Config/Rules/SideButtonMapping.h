// The mouse side buttons and the Mouse page's MouseSideButtonBox, from the Navigation settings
// IsNavigatingFileHistory and IsNavigatingBetweenDirectories.
#pragma once

#include <QString>

#include <optional>

namespace mervane::core {

enum class MouseSideButton { Back, Forward };

struct SideButtonSettings
{
    bool IsNavigatingFileHistory = true;
    bool IsNavigatingBetweenDirectories = false;

    friend bool operator==(const SideButtonSettings&, const SideButtonSettings&) = default;
};

class SideButtonMapping
{
public:
    // The command a side button runs: back runs OpenPreviousFileHistoryEntry with
    // IsNavigatingFileHistory, else PrevFolder with IsNavigatingBetweenDirectories, else nothing (an empty
    // name); forward likewise OpenNextFileHistoryEntry or NextFolder.
    static QString commandName(MouseSideButton button, const SideButtonSettings& settings);

    // The box's entry: 0 (NavigateFileHistory) with IsNavigatingFileHistory, else 1
    // (NavigateBetweenDirectories) with IsNavigatingBetweenDirectories, else 2 (None).
    static int boxIndex(const SideButtonSettings& settings);

    // What choosing an entry stores: 0 (true, false), 1 (false, true), 2 (false, false); std::nullopt
    // for no selection (any other index): nothing is stored.
    static std::optional<SideButtonSettings> settingsForBoxIndex(int index);
};

} // namespace mervane::core
