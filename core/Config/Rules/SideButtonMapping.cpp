#include "core/Config/Rules/SideButtonMapping.h"

namespace mervane::core {

QString SideButtonMapping::commandName(MouseSideButton button, const SideButtonSettings& settings)
{
    const bool back = button == MouseSideButton::Back;
    if (settings.IsNavigatingFileHistory)
        return back ? QStringLiteral("OpenPreviousFileHistoryEntry") : QStringLiteral("OpenNextFileHistoryEntry");
    if (settings.IsNavigatingBetweenDirectories)
        return back ? QStringLiteral("PrevFolder") : QStringLiteral("NextFolder");
    return {};
}

int SideButtonMapping::boxIndex(const SideButtonSettings& settings)
{
    if (settings.IsNavigatingFileHistory)
        return 0;
    if (settings.IsNavigatingBetweenDirectories)
        return 1;
    return 2;
}

std::optional<SideButtonSettings> SideButtonMapping::settingsForBoxIndex(int index)
{
    switch (index) {
    case 0:
        return SideButtonSettings { true, false };
    case 1:
        return SideButtonSettings { false, true };
    case 2:
        return SideButtonSettings { false, false };
    default:
        return std::nullopt;
    }
}

} // namespace mervane::core
