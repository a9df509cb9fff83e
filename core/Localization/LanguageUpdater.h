// Loads an interface language and hands its texts to the translation view model.
#pragma once

#include "core/Localization/LanguageStateValues.h"

#include <QCoro/QCoroTask>

#include <functional>

namespace mervane::core {

class TranslationViewModel;

// Puts an interface language into effect: loads the language record, refreshes the translation view model and
// writes its eleven state labels.
class LanguageUpdater
{
public:
    LanguageUpdater() = delete;

    using StateValuesProvider = std::function<LanguageStateValues()>;

    // fromSettings: load the stored user language, else the system's interface language. Call it from the thread
    // that owns the view model (the GUI thread); the file is read on a worker. The refresh runs whether or not a
    // new record was loaded; the task ends with LanguagesDirectoryError, refreshing nothing, when the languages
    // directory cannot be listed. stateValues is asked on the view model's thread when the labels are written.
    static QCoro::Task<> UpdateLanguageAsync(
        TranslationViewModel* translation, StateValuesProvider stateValues, bool fromSettings);

    // Writes the eleven state labels from the record in force and the view model's own Flip/Unflip and
    // HideUI/ShowUI texts. Runs on the view model's thread.
    static void applyStateLabels(TranslationViewModel& translation, const LanguageStateValues& values);
};

} // namespace mervane::core
