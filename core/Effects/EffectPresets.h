// The ready-made looks of the effects view. Each preset first returns every control to neutral and
// then sets the controls of its row, in order; its name is the text of its language key, read when
// it is shown (so a change of language renames it).
#pragma once

#include "core/Effects/EffectControls.h"

#include <utility>
#include <vector>

namespace mervane::core {

struct EffectPreset
{
    // The language key of the preset's name.
    const char* NameKey;
    // The controls the preset sets after the full reset, in order.
    std::vector<std::pair<EffectControl, double>> Settings;
};

class EffectPresets
{
public:
    // Normal, VividPop, SoftMatte, HighContrastBW, OldMovie, PortraitSoft, LandscapeCrisp.
    static const std::vector<EffectPreset>& all();
    // The controls after applying the preset at `index` (neutral for an index outside the list).
    static EffectControls::Values valuesOf(int index);
};

} // namespace mervane::core
