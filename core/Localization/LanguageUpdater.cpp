/*
 * Brings an interface language into effect in two stages: a coroutine awaits the load of the
 * language record, then the texts and the state labels are refreshed on the view model's thread.
 * The labels are written last because some of them are taken from the view model's own texts. The
 * stages share only the record that TranslationManager holds, so a load that leaves the old record
 * in place still ends in a refresh.
 */
#include "core/Localization/LanguageUpdater.h"

#include "core/Localization/TranslationManager.h"
#include "core/Localization/TranslationViewModel.h"

#include <QPointer>
#include <QThread>

namespace mervane::core {

namespace {

QString pick(const LanguageModel* record, bool value, LanguageKey whenTrue, LanguageKey whenFalse)
{
    // A key that the record lacks gives an empty label.
    return record ? record->textOrEmpty(value ? whenTrue : whenFalse) : QString();
}

void refresh(TranslationViewModel& translation, const LanguageUpdater::StateValuesProvider& stateValues)
{
    translation.UpdateLanguage();
    LanguageUpdater::applyStateLabels(translation, stateValues ? stateValues() : LanguageStateValues {});
}

} // namespace

QCoro::Task<> LanguageUpdater::UpdateLanguageAsync(
    TranslationViewModel* translation, StateValuesProvider stateValues, bool fromSettings)
{
    // The view model may be destroyed while the load is awaited; the guarded pointer then turns
    // null and the task ends without a refresh.
    QPointer<TranslationViewModel> target(translation);
    // Named tasks: GCC 12 mishandles temporaries inside a co_await expression.
    if (fromSettings) {
        QCoro::Task<bool> load = TranslationManager::LoadLanguage(TranslationManager::userLanguage());
        // The result is not needed: after false, the refresh works from the record still in force.
        co_await load;
    } else {
        QCoro::Task<> load = TranslationManager::DetermineAndLoadLanguage();
        co_await load;
    }
    if (!target)
        co_return;
    if (QThread::currentThread() == target->thread()) {
        refresh(*target, stateValues);
    } else {
        QMetaObject::invokeMethod(
            target, [target, stateValues] { refresh(*target, stateValues); }, Qt::QueuedConnection);
    }
}

void LanguageUpdater::applyStateLabels(TranslationViewModel& translation, const LanguageStateValues& values)
{
    // Holding the shared pointer keeps r valid to the end, even if a load replaces the record
    // meanwhile.
    const auto record = TranslationManager::Translation();
    const LanguageModel* r = record.get();
    // This label and the next name the action on offer, not the state: ScaleX 1, unmirrored, gives
    // the Flip text and -1 the Unflip text.
    translation.setIsFlipped(values.ScaleX == 1 ? translation.Flip() : translation.Unflip());
    translation.setIsShowingUI(values.ShowInterface ? translation.HideUI() : translation.ShowUI());
    translation.setIsScrolling(
        pick(r, values.ScrollEnabled, LanguageKey::ScrollingEnabled, LanguageKey::ScrollingDisabled));
    translation.setIsShowingBottomGallery(
        pick(r, values.IsBottomGalleryShown, LanguageKey::HideBottomGallery, LanguageKey::ShowBottomGallery));
    translation.setIsLooping(pick(r, values.Looping, LanguageKey::LoopingEnabled, LanguageKey::LoopingDisabled));
    translation.setIsCtrlToZoom(pick(r, values.CtrlZoom, LanguageKey::CtrlToZoom, LanguageKey::ScrollToZoom));
    translation.setIsShowingBottomToolbar(
        pick(r, values.ShowBottomNavBar, LanguageKey::HideBottomToolbar, LanguageKey::ShowBottomToolbar));
    translation.setIsShowingFadingUIButtons(pick(r, values.ShowAltInterfaceButtons,
        LanguageKey::DisableFadeInButtonsOnHover, LanguageKey::ShowFadeInButtonsOnHover));
    translation.setIsShowingHoverNavigationBar(pick(
        r, values.ShowHoverNavigationBar, LanguageKey::HideHoverNavigationBar, LanguageKey::ShowHoverNavigationBar));
    translation.setIsUsingTouchpad(
        pick(r, values.IsUsingTouchPad, LanguageKey::UsingTouchpad, LanguageKey::UsingMouse));
    translation.setToggleFileHistory(
        pick(r, values.IsFileHistoryEnabled, LanguageKey::FileHistoryEnabled, LanguageKey::FileHistoryDisabled));
}

} // namespace mervane::core
