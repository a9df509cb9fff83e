/*
 * Delivers notices to the tooltip view model on the GUI thread; a call from another thread posts
 * itself there and returns. The one-off variants end in ShowTooltipMessage, which writes the
 * duration, placement and text, while the continual one emits a signal. StartTooltipSubscription
 * must have supplied a tooltip view model beforehand, or messages are dropped.
 */
#include "ui/ViewModels/InterfaceState/TooltipHelper.h"

#include "core/Infrastructure/Dispatcher.h"
#include "core/Localization/TranslationManager.h"
#include "core/Localization/TranslationViewModel.h"
#include "ui/ViewModels/MainViewModel.h"

#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace mervane::ui {

int TooltipHelper::readingMs(const QString& message)
{
    // Counted in 64 bits so that a very long text cannot overflow before the cap applies.
    qint64 weight = 0;
    for (const QChar c : message) {
        // CJK radicals, punctuation, kana, ideographs and Hangul.
        const bool cjk = (c.unicode() >= 0x2E80 && c.unicode() <= 0x9FFF)
            || (c.unicode() >= 0xAC00 && c.unicode() <= 0xD7AF) || (c.unicode() >= 0xF900 && c.unicode() <= 0xFAFF);
        // Spaces weigh nothing. "abc d" weighs 4 and gives 240 ms, ten kana weigh 30 and give 1800
        // ms, and 200 Latin letters would give 12000 ms but are capped at 10000.
        weight += c.isSpace() ? 0 : (cjk ? 3 : 1);
    }
    return static_cast<int>(std::min<qint64>(weight * kReadingMsPerCharacter, kLongestReadingMs));
}

ToolTipViewModel* TooltipHelper::StartTooltipSubscription(MainViewModel* vm)
{
    if (!vm)
        return nullptr;
    if (!vm->ToolTip())
        vm->setToolTip(new ToolTipViewModel(vm));
    return vm->ToolTip();
}

void TooltipHelper::ShowTooltipMessage(MainViewModel* vm, const QString& message, bool centered, int displayMs)
{
    if (!core::Dispatcher::isGuiThread()) {
        // View models change on the GUI thread only.
        core::Dispatcher::post([root = QPointer<MainViewModel>(vm), message, centered, displayMs] {
            // The QPointer is null if the view model was destroyed before the post ran, and the
            // test below then drops the message.
            ShowTooltipMessage(root, message, centered, displayMs);
        });
        return;
    }
    if (!vm || !vm->ToolTip())
        return;
    // In the duration set below, the longer time wins: 5 letters need 300 ms and keep the default
    // 500, while 40 letters need 2400 and get them.
    ToolTipViewModel* tip = vm->ToolTip();
    // Duration and placement first: the display starts on the change of Message and reads them.
    tip->setDisplayDuration(std::max(displayMs >= 0 ? displayMs : kDefaultDisplayMs, readingMs(message)));
    tip->setIsCentered(centered);
    tip->setMessage(message);
}

void TooltipHelper::ShowTooltipMessageEachTime(MainViewModel* vm, const QString& message, bool centered, int displayMs)
{
    if (!core::Dispatcher::isGuiThread()) {
        core::Dispatcher::post([root = QPointer<MainViewModel>(vm), message, centered, displayMs] {
            ShowTooltipMessageEachTime(root, message, centered, displayMs);
        });
        return;
    }
    // The overlay shows each change of Message, and a blank one not at all.
    if (ToolTipViewModel* tip = vm ? vm->ToolTip() : nullptr; tip && tip->Message() == message)
        tip->setMessage(QString());
    ShowTooltipMessage(vm, message, centered, displayMs);
}

void TooltipHelper::ShowTranslatedMessage(
    MainViewModel* vm, std::function<QString()> compose, bool centered, int displayMs)
{
    if (!core::Dispatcher::isGuiThread()) {
        core::Dispatcher::post([root = QPointer<MainViewModel>(vm), compose = std::move(compose), centered, displayMs] {
            ShowTranslatedMessage(root, compose, centered, displayMs);
        });
        return;
    }
    if (!vm || !compose)
        return;
    core::TranslationViewModel* texts = vm->Translation();
    if (!core::TranslationManager::IsLoading() || !texts) {
        ShowTooltipMessage(vm, compose(), centered, displayMs);
        return;
    }
    // Once, when the language is put into effect or the wait is over, whichever comes first.
    auto waiting = std::make_shared<QMetaObject::Connection>();
    auto show = [root = QPointer<MainViewModel>(vm), compose = std::move(compose), centered, displayMs, waiting] {
        // The signal and the timer hold copies of this lambda that share one connection. Whichever
        // runs first clears it, so the other finds it empty and returns.
        if (!*waiting)
            return;
        QObject::disconnect(*waiting);
        *waiting = {};
        if (root)
            ShowTooltipMessage(root, compose(), centered, displayMs);
    };
    *waiting = QObject::connect(texts, &core::TranslationViewModel::LanguageApplied, vm, show);
    // With vm as context, neither the timer nor the signal calls the lambda once the view model is
    // destroyed.
    QTimer::singleShot(kLanguageWaitMs, vm, show);
}

void TooltipHelper::ShowTooltipMessageContinually(
    MainViewModel* vm, const QString& message, bool centered, int intervalMs)
{
    if (!core::Dispatcher::isGuiThread()) {
        core::Dispatcher::post([root = QPointer<MainViewModel>(vm), message, centered, intervalMs] {
            ShowTooltipMessageContinually(root, message, centered, intervalMs);
        });
        return;
    }
    if (!vm || !vm->ToolTip())
        return;
    // Emitted on each call, also for a repeated text, and leaves the stored Message and its
    // duration untouched.
    Q_EMIT vm->ToolTip()->ContinualMessage(message, centered, intervalMs);
}

} // namespace mervane::ui
