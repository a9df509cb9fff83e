/*
 * Connects the key-binding boxes to the binding table and its file. A key press is translated from
 * Qt's codes, applied by KeybindCapture, announced through signals and then saved without waiting.
 * Saves never overlap: presses that arrive during a write are folded into one further write, and
 * waitForSaves lets a caller wait until that has finished.
 */
#include "ui/Input/KeybindTextBoxHelper.h"

#include "core/Config/UserSettings.h"
#include "core/Infrastructure/Async.h"
#include "core/Keybindings/FunctionsKeyHelper.h"
#include "core/Keybindings/KeybindingManager.h"
#include "core/Keybindings/MainKeyboardShortcuts.h"
#include "core/Keybindings/QtKeyMapping.h"
#include "core/Localization/FixedTexts.h"
#include "core/Localization/LanguageModel.h"
#include "core/Localization/TranslationManager.h"
#include "ui/Input/KeybindCapture.h"
#include "ui/ViewModels/KeybindingsViewModel.h"
#include "ui/ViewModels/MainViewModel.h"

#include <QJSEngine>

#include <qcoro/qcorosignal.h>

namespace mervane::ui {

KeybindTextBoxHelper* KeybindTextBoxHelper::instance()
{
    // Never deleted: boxes of any window may call it until the process ends.
    static KeybindTextBoxHelper* const helper = [] {
        auto* created = new KeybindTextBoxHelper;
        // Without C++ ownership the QML engine could garbage-collect the object that create()
        // hands it, while instance() would go on returning the pointer.
        QJSEngine::setObjectOwnership(created, QJSEngine::CppOwnership);
        return created;
    }();
    return helper;
}

KeybindTextBoxHelper* KeybindTextBoxHelper::create(QQmlEngine*, QJSEngine*)
{
    return instance();
}

KeybindTextBoxHelper::KeybindTextBoxHelper()
{
    connect(&core::UserSettings::instance(), &core::UserSettings::UserLanguageChanged, this,
        &KeybindTextBoxHelper::languageChanged);
}

QString KeybindTextBoxHelper::displayText(const QString& methodName, bool isReadOnly, bool alt)
{
    return core::FunctionsKeyHelper::GetFunctionKeyName(methodName, isReadOnly, alt);
}

QString KeybindTextBoxHelper::pressKeyText()
{
    const std::shared_ptr<const core::LanguageModel> record = core::TranslationManager::Translation();
    // Gives an empty text when no translation is loaded.
    return record ? record->textOrEmpty(core::LanguageKey::PressKey) : QString();
}

QStringList KeybindTextBoxHelper::slotNames()
{
    using core::FixedTexts;
    return { FixedTexts::pick(", first key", "，第一个快捷键"), FixedTexts::pick(", second key", "，第二个快捷键") };
}

bool KeybindTextBoxHelper::keyPressed(
    const QString& methodName, bool alt, int qtKey, int qtModifiers, quint32 nativeKey)
{
    const auto modifiers = Qt::KeyboardModifiers::fromInt(qtModifiers);
    const core::Key key = core::QtKeyMapping::toKey(qtKey, modifiers, nativeKey);
    const KeybindCaptureOutcome outcome
        = KeybindCapture::AssociateKey(methodName, alt, key, KeybindCapture::modifiersOf(modifiers));
    // False means the table is unchanged, so nothing is announced or written.
    if (!outcome.applied)
        return false;
    if (outcome.escape)
        setEscapeCloseEnabled(false);
    // Sent after the table has changed, so listeners that read it back see the new binding.
    Q_EMIT rebound(core::FunctionsKeyHelper::FormatPlus(outcome.gesture.toString()), outcome.takenFrom, methodName);
    Q_EMIT bindingsChanged();
    // Not awaited: the method returns true while the file may still be being written.
    core::runContained(save(), {}, QString());
    return true;
}

void KeybindTextBoxHelper::attachTo(MainViewModel* vm)
{
    // Dropping the earlier connection keeps one view model at a time informed; passing null only
    // detaches.
    disconnect(m_editorConnection);
    if (!vm)
        return;
    // The view model is also the connection's context, so the connection ends with it and the
    // captured pointer is not used afterwards.
    m_editorConnection = connect(this, &KeybindTextBoxHelper::rebound, vm,
        [vm](const QString& gesture, const QString& takenFrom, const QString& methodName) {
            if (auto* editor = qobject_cast<KeybindingsViewModel*>(vm->Keybindings()))
                editor->noteRebinding(gesture, takenFrom, methodName);
        });
}

void KeybindTextBoxHelper::setEscapeCloseEnabled(bool enabled)
{
    core::MainKeyboardShortcuts::setIsEscapeCloseEnabled(enabled);
}

// lifetime: the one helper is never deleted (instance())
QCoro::Task<void> KeybindTextBoxHelper::save()
{
    // A call during a write leaves only a flag and returns. Three presses during one write
    // therefore cause one more write, not three.
    if (m_saving) {
        m_savePending = true;
        co_return;
    }
    m_saving = true;
    do {
        // Cleared before the write starts, so a change made while it runs sets the flag again and
        // gets another pass. Clearing it afterwards would lose that change.
        m_savePending = false;
        QCoro::Task<void> writing = core::KeybindingManager::UpdateKeyBindingsFile();
        co_await std::move(writing);
    } while (m_savePending);
    // Reset before the signal, so whoever resumes on savesFinished finds no save running.
    m_saving = false;
    Q_EMIT savesFinished();
}

QCoro::Task<void> KeybindTextBoxHelper::waitForSaves()
{
    // Completes at once when no save is running; otherwise the signal comes only after the pending
    // passes too.
    if (m_saving)
        co_await qCoro(this, &KeybindTextBoxHelper::savesFinished);
}

} // namespace mervane::ui
