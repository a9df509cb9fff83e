// Whether the crop and optimise entries of the menus can be used for the image on show: the crop
// editor's test (OrvixerModel.ShouldCropBeEnabled; false while the program has no crop editor) and
// the optimiser's test of the current file (OrvixerModel.ShouldOptimizeImageBeEnabled). Every menu
// that holds these entries brings them up to date as it opens, before its entries are read.
#pragma once

namespace mervane::ui {

class MainViewModel;

class EditingEnablement
{
public:
    static void Refresh(MainViewModel* vm);
};

} // namespace mervane::ui
