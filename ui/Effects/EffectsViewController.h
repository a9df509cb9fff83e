// The logic of the effects view: one value per control (the 31 sliders and 3 switches of
// core::EffectControls), the resets of a row, a tab and everything, the seven presets, Clear
// effects, the lower panel's Reset/Cancel state, and the save commands of its menus. Every change
// the user makes asks the preview pipeline for a new preview; operations that set many controls at
// once ask once. A new file on show returns the controls to neutral without a run.
//
// The markup binds `Values[index]` (index: core::EffectControl) and reports the user's changes
// through setValue. GUI thread only.
#pragma once

#include "core/Effects/EffectControls.h"
#include "core/Infrastructure/Property.h"
#include "ui/Effects/EffectControlDescription.h"
#include "ui/Effects/EffectSliderStop.h"
#include "ui/ViewModels/MainViewModel.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace mervane::ui {

class EffectsPreviewPipeline;
class IEffectsEngine;
class IEffectsTimer;

class EffectsViewController : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(mervane::ui::MainViewModel* vm READ vm WRITE setVm NOTIFY vmChanged FINAL)
    Q_PROPERTY(QList<double> Values READ Values NOTIFY ValuesChanged FINAL)
    // Clear effects shown in place of Cancel: the user has changed something since the view began, or
    // since the shown file was last read again (a save over it, Clear effects).
    MERVANE_READONLY_PROPERTY(bool, IsResetShown, false)
    // The preset the chooser shows.
    MERVANE_READONLY_PROPERTY(int, PresetIndex, 0)
    // A bitmap is on show that the effects can adjust.
    MERVANE_READONLY_PROPERTY(bool, HasPicture, false)
    // Adjustments are on show (what Save, Copy and the wallpaper then use).
    MERVANE_READONLY_PROPERTY(bool, IsAdjusted, false)
    // The presets' names in the interface language, read again when it changes.
    MERVANE_READONLY_PROPERTY(QStringList, PresetNames)

public:
    explicit EffectsViewController(QObject* parent = nullptr);
    // With the engine and timer of tests; both are used once vm is set.
    EffectsViewController(
        std::shared_ptr<IEffectsEngine> engine, std::unique_ptr<IEffectsTimer> timer, QObject* parent = nullptr);
    ~EffectsViewController() override;

    MainViewModel* vm() const { return m_vm; }
    // Wires the view to the main view model (once): the pipeline starts, the controls start neutral
    // (or from an adjusted picture an earlier view left on show).
    void setVm(MainViewModel* vm);

    QList<double> Values() const;
    Q_INVOKABLE double value(int control) const;
    // A control of the table by its name ("HueSlider"); index -1 for an unknown name.
    Q_INVOKABLE mervane::ui::EffectControlDescription controlInfo(const QString& name) const;
    // The slider's bar: its number of colour stops (none for the ordinary track) and the stop at
    // `index` (past the last: the last; a transparent one for a slider without a bar).
    Q_INVOKABLE int barStopCount(const QString& name) const;
    Q_INVOKABLE mervane::ui::EffectSliderStop barStop(const QString& name, int index) const;

    // The user moved a slider or number box, or flipped a switch.
    Q_INVOKABLE void setValue(int control, double value);
    // A row's reset button: its control back to neutral.
    Q_INVOKABLE void resetControl(int control);
    // The tab reset buttons.
    Q_INVOKABLE void resetColor();
    Q_INVOKABLE void resetLighting();
    Q_INVOKABLE void resetEffects();
    // Reset all (presets tab): every control neutral, one run, Cancel shown again.
    Q_INVOKABLE void resetAll();
    // The chooser's new selection (the same one again changes nothing), and the Apply button.
    Q_INVOKABLE void choosePreset(int index);
    Q_INVOKABLE void applyPreset();
    // Clear effects: every control neutral and the picture as it was, no run; it always ends with
    // Cancel shown.
    Q_INVOKABLE void removeEffects();

    // The save commands of the view and its window: with adjustments on show the adjusted picture is
    // saved at full size (the question or dialog shown in the window of `context`). Without, Save
    // writes nothing (its entries are disabled) and Save as runs the ordinary Save as.
    Q_INVOKABLE void save(QObject* context);
    Q_INVOKABLE void saveAs(QObject* context);

    // The window goes: nothing more is run; the indicator goes off.
    Q_INVOKABLE void detach();

    // The values a snapshot gives now.
    core::ImageEffectConfig snapshot() const;
    EffectsPreviewPipeline* pipeline() const { return m_pipeline; }

Q_SIGNALS:
    void vmChanged();
    void ValuesChanged();

private:
    void requestUpdate();
    // Sets values without asking for a run; true when any changed.
    bool assign(const core::EffectControls::Values& values);
    // Every control neutral, no run (a new file, Reset all, Clear effects).
    void resetAllQuietly();
    void setControls(std::initializer_list<core::EffectControl> controls);
    void readPresetNames();

    QPointer<MainViewModel> m_vm;
    std::shared_ptr<IEffectsEngine> m_engine;
    std::unique_ptr<IEffectsTimer> m_timer;
    EffectsPreviewPipeline* m_pipeline = nullptr;
    core::EffectControls::Values m_values;
    QMetaObject::Connection m_fileWatch;
    // The file on show when the view last looked.
    QString m_shownPath;
};

} // namespace mervane::ui
