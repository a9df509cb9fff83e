/*
 * Keeps the value of each effect control in one array and turns the user's changes into requests
 * for a new preview. Changes pass through assign, which signals the markup only when something
 * differs; the calling method then decides about the Clear/Cancel state and whether a run is
 * wanted. The pipeline does not get values pushed to it: it calls snapshot when its wait ends, so
 * it sees the latest ones. Until setVm has made the pipeline, values can change but no run is
 * asked for. Saving goes to EffectsRendering, which works from the adjustments on show and not
 * from this array.
 */
#include "ui/Effects/EffectsViewController.h"

#include "core/Effects/EffectBuffers.h"
#include "core/Effects/EffectPresets.h"
#include "core/Infrastructure/Async.h"
#include "core/Infrastructure/Command.h"
#include "core/Localization/TranslationManager.h"
#include "core/Navigation/FilePaths.h"
#include "ui/Effects/EffectSliderGradients.h"
#include "ui/Effects/EffectsEngine.h"
#include "ui/Effects/EffectsPreviewPipeline.h"
#include "ui/Effects/EffectsRendering.h"
#include "ui/Effects/EffectsTimer.h"

#include <algorithm>
#include <utility>

namespace mervane::ui {

using core::EffectControl;
using core::EffectControls;

EffectsViewController::EffectsViewController(QObject* parent)
    : EffectsViewController(std::make_shared<EffectsEngine>(), std::make_unique<EffectsTimer>(), parent)
{ }

EffectsViewController::EffectsViewController(
    std::shared_ptr<IEffectsEngine> engine, std::unique_ptr<IEffectsTimer> timer, QObject* parent)
    : QObject(parent)
    , m_engine(std::move(engine))
    , m_timer(std::move(timer))
    , m_values(EffectControls::neutral())
{ }

// The pipeline is a child object and is deleted by the QObject base, after this class's members
// are gone. It is detached here, while the array its snapshot function reads still exists.
EffectsViewController::~EffectsViewController()
{
    detach();
}

void EffectsViewController::setVm(MainViewModel* vm)
{
    // The timer is moved into the pipeline below, so a second view model is ignored; a null one
    // leaves the controller waiting to be wired.
    if (m_vm || !vm)
        return;
    m_vm = vm;
    m_pipeline = new EffectsPreviewPipeline(
        vm, m_engine, std::move(m_timer), [this] { return snapshot(); }, this);
    // Assigned without a run, because the picture on show already has these values.
    if (const std::optional<core::ImageEffectConfig> resumed = m_pipeline->resumedValues()) {
        assign(EffectControls::fromConfig(*resumed));
        setIsResetShown(true);
    }
    // The connections below report later changes only, so the present state is read once here.
    setHasPicture(m_pipeline->hasPicture());
    setIsAdjusted(EffectsRendering::adjustmentsOf(vm).has_value());
    connect(m_pipeline, &EffectsPreviewPipeline::hasPictureChanged, this,
        [this] { setHasPicture(m_pipeline->hasPicture()); });
    // Another picture of the same file (the full picture in place of its copy, say): the values on
    // the controls go on applying.
    connect(m_pipeline, &EffectsPreviewPipeline::pictureReplaced, this, [this] {
        if (!snapshot().isNeutral())
            requestUpdate();
    });
    connect(vm->Orvixer(), &OrvixerModel::EffectConfigChanged, this,
        [this] { setIsAdjusted(EffectsRendering::adjustmentsOf(m_vm).has_value()); });
    readPresetNames();
    connect(
        vm->Translation(), &core::TranslationViewModel::LanguageApplied, this, &EffectsViewController::readPresetNames);
    // A new file starts from neutral controls, without a run. The same file read again (written
    // with the adjustments by a save over it) is where the view starts again: Cancel shows.
    m_shownPath = core::fullPathOf(vm->Orvixer()->FileInfo());
    m_fileWatch = connect(vm->Orvixer(), &OrvixerModel::FileInfoChanged, this, [this] {
        const QString shown = core::fullPathOf(m_vm->Orvixer()->FileInfo());
        resetAllQuietly();
        // Reading "a.jpg" again after "a.jpg" brings Cancel back; going on to "b.jpg" leaves that
        // state alone and remembers the new path. An empty path does not reach the exchange, so
        // the last real file stays remembered.
        if (!shown.isEmpty() && shown == std::exchange(m_shownPath, shown))
            setIsResetShown(false);
    });
    Q_EMIT vmChanged();
}

// The names keep the order of EffectPresets::all(), so a position in the list is also the index
// that choosePreset and valuesOf take.
void EffectsViewController::readPresetNames()
{
    QStringList names;
    for (const core::EffectPreset& preset : core::EffectPresets::all())
        names << core::TranslationManager::GetTranslation(QString::fromLatin1(preset.NameKey));
    setPresetNames(names);
}

QList<double> EffectsViewController::Values() const
{
    return QList<double>(m_values.begin(), m_values.end());
}

// The index comes from the markup; one outside the table reads as 0.0.
double EffectsViewController::value(int control) const
{
    return control >= 0 && std::size_t(control) < EffectControls::Count ? m_values[std::size_t(control)] : 0.0;
}

EffectControlDescription EffectsViewController::controlInfo(const QString& name) const
{
    for (const core::EffectControlInfo& info : EffectControls::table()) {
        if (name != QLatin1String(info.Name))
            continue;
        EffectControlDescription description;
        description.index = int(info.Id);
        description.minimum = info.Minimum;
        description.maximum = info.Maximum;
        description.step = info.SmallChange;
        description.largeStep = info.LargeChange;
        // The number boxes step by whole units, except where they show decimals.
        description.boxStep = info.Decimals > 0 ? info.SmallChange : 1.0;
        description.decimals = info.Decimals;
        description.neutral = info.Neutral;
        description.isSwitch = info.IsSwitch;
        description.labelKey = QString::fromLatin1(info.LabelKey);
        return description;
    }
    return {};
}

int EffectsViewController::barStopCount(const QString& name) const
{
    return int(EffectSliderGradients::stopsOf(name).size());
}

EffectSliderStop EffectsViewController::barStop(const QString& name, int index) const
{
    const EffectSliderGradients::Stops stops = EffectSliderGradients::stopsOf(name);
    // Tested before the clamp, whose upper bound would otherwise be -1, below the lower one. With
    // 4 stops, index 9 gives stop 3 and index -2 gives stop 0.
    if (stops.isEmpty())
        return {};
    const auto& [position, colour] = stops.at(std::clamp(index, 0, int(stops.size()) - 1));
    return { position, colour };
}

core::ImageEffectConfig EffectsViewController::snapshot() const
{
    return EffectControls::readIntoConfig(m_values);
}

void EffectsViewController::requestUpdate()
{
    if (m_pipeline)
        m_pipeline->requestUpdate();
}

// The comparison also ends the echo of a bound control: when it reports back the value it was just
// given, setValue finds no change and asks for no run.
bool EffectsViewController::assign(const EffectControls::Values& values)
{
    if (values == m_values)
        return false;
    m_values = values;
    Q_EMIT ValuesChanged();
    return true;
}

void EffectsViewController::setValue(int control, double value)
{
    if (control < 0 || std::size_t(control) >= EffectControls::Count)
        return;
    EffectControls::Values values = m_values;
    // The value is compared as held returns it, so input that held maps to the present value
    // changes nothing.
    values[std::size_t(control)] = EffectControls::held(EffectControl(control), value);
    if (!assign(values))
        return;
    setIsResetShown(true);
    requestUpdate();
}

void EffectsViewController::resetControl(int control)
{
    if (control >= 0 && std::size_t(control) < EffectControls::Count)
        setValue(control, EffectControls::info(EffectControl(control)).Neutral);
}

// Puts the listed controls back to neutral in a single change, for one signal and one request.
// Unlike setValue it goes on when nothing differed, so Clear effects shows and a run is asked for
// even then.
void EffectsViewController::setControls(std::initializer_list<EffectControl> controls)
{
    EffectControls::Values values = m_values;
    for (const EffectControl control : controls)
        values[std::size_t(control)] = EffectControls::info(control).Neutral;
    assign(values);
    setIsResetShown(true);
    requestUpdate();
}

void EffectsViewController::resetColor()
{
    using C = EffectControl;
    setControls({ C::Hue, C::Saturation, C::Temperature, C::Tint, C::Vibrance, C::ShadowsCR, C::ShadowsMG, C::ShadowsYB,
        C::MidtonesCR, C::MidtonesMG, C::MidtonesYB, C::HighlightsCR, C::HighlightsMG, C::HighlightsYB });
}

void EffectsViewController::resetLighting()
{
    using C = EffectControl;
    setControls({ C::Exposure, C::Brightness, C::Contrast, C::Gamma, C::Highlights, C::Shadows, C::Blacks, C::Whites });
}

void EffectsViewController::resetEffects()
{
    // Blur, pencil sketch, posterize, solarize and the switches keep their values.
    using C = EffectControl;
    setControls({ C::Dehaze, C::Clarity, C::FilmGrain, C::Sharpen, C::Vignette });
}

void EffectsViewController::resetAllQuietly()
{
    assign(EffectControls::neutral());
}

// The run is wanted here, since with neutral values it brings back the picture as it was;
// removeEffects gets there without one.
void EffectsViewController::resetAll()
{
    resetAllQuietly();
    setIsResetShown(false);
    requestUpdate();
}

void EffectsViewController::choosePreset(int index)
{
    if (index == PresetIndex() || index < 0 || index >= int(core::EffectPresets::all().size()))
        return;
    // Set before applyPreset, which reads the index back from the property.
    setPresetIndex(index);
    applyPreset();
}

void EffectsViewController::applyPreset()
{
    assign(core::EffectPresets::valuesOf(PresetIndex()));
    setIsResetShown(true);
    requestUpdate();
}

void EffectsViewController::removeEffects()
{
    if (!m_pipeline)
        return;
    // Runs under way are dropped before the controls change, and assign starts no new one, so no
    // earlier values can be published over the restored picture.
    m_pipeline->showUnadjusted();
    assign(EffectControls::neutral());
    // Whatever was on show (a picture already back to neutral included), the removal ends with
    // Cancel in place of Clear effects.
    setIsResetShown(false);
}

void EffectsViewController::save(QObject* context)
{
    // Nothing adjusted, nothing to save: the file on disk already is what is shown.
    if (!m_vm || !EffectsRendering::adjustmentsOf(m_vm) || !m_vm->saveTargetService())
        return;
    // The task is given the main view model and the window, nothing of this controller, and save
    // does not wait for its end.
    core::runContained(EffectsRendering::SaveOverAsync(m_vm, context), {}, QString());
}

void EffectsViewController::saveAs(QObject* context)
{
    if (!m_vm)
        return;
    if (EffectsRendering::adjustmentsOf(m_vm) && m_vm->saveTargetService()) {
        core::runContained(EffectsRendering::SaveAsAsync(m_vm, context), {}, QString());
        return;
    }
    // With no adjustments on show the ordinary command does the work; if there is none, nothing
    // happens.
    if (core::Command* command = m_vm->Tools()->SaveFileAsCommand())
        command->execute();
}

// The pipeline pointer is kept, so the destructor passes through here again after the window's own
// call. Without the file watch, a later change of file no longer resets the controls.
void EffectsViewController::detach()
{
    if (!m_pipeline)
        return;
    m_pipeline->detach();
    disconnect(m_fileWatch);
    // The picture on show keeps its memory; what runs kept for the next one goes.
    core::EffectBuffers::release();
}

} // namespace mervane::ui
