// mervane-bench effects FILE --preset NAME [--preview WxH] [--runs N] [--save OUT]: one preset of
// the effects view on one picture.
//  - With --preview, the picture is decoded as the viewer shows it on a WxH screen (its display
//    copy) and the effect run on that copy is timed: what a slider change costs before the preview
//    is on screen.
//  - Without it, the full picture: the file decoded upright at full size and adjusted (what Save,
//    Copy and Set as wallpaper compute), timed as a whole and for the run alone; --save also writes
//    the result through the safe writer and times that.
#include "BenchCommand.h"

#include "core/Effects/EffectControls.h"
#include "core/Effects/EffectPresets.h"
#include "core/Effects/EffectedImageWriter.h"
#include "core/Effects/ImageEffectsHelper.h"
#include "core/Imaging/GetImageModel.h"
#include "core/Imaging/MagickSafety.h"

#include <QFileInfo>
#include <QJsonObject>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <vector>

namespace {

using namespace mervane;

// Ignores case and returns the position in EffectPresets::all(), which the caller uses both for
// valuesOf() and to look the name up again; -1 means no such preset.
int presetIndex(const QString& name)
{
    const auto& presets = core::EffectPresets::all();
    for (std::size_t i = 0; i < presets.size(); ++i) {
        if (name.compare(QLatin1String(presets[i].NameKey), Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

// Each run's milliseconds: the fastest, the median and the slowest.
struct RunTimes
{
    double best = 0;
    double median = 0;
    double worst = 0;

    // The prefix keeps several sets apart in one object: "full" gives fullBestMs, fullMedianMs and
    // fullMaxMs, beside runBestMs and the rest.
    void insertInto(QJsonObject& result, const QString& prefix) const
    {
        result.insert(prefix + QStringLiteral("BestMs"), best);
        result.insert(prefix + QStringLiteral("MedianMs"), median);
        result.insert(prefix + QStringLiteral("MaxMs"), worst);
    }
};

// Calls bestOfMilliseconds() with one run at a time to get every time and not just the smallest.
// runs must be at least 1, because front() and back() need an element; runEffects() sees to that.
RunTimes timeRuns(int runs, const std::function<void()>& fn)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i)
        times.push_back(bench::bestOfMilliseconds(1, fn));
    std::sort(times.begin(), times.end());
    const std::size_t n = times.size();
    // An odd count takes the middle time, an even one the mean of the middle two: 10, 12, 14 and
    // 20 ms give 13.
    const double median = n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
    return { times.front(), median, times.back() };
}

// Milliseconds of each step of one more run, by step number.
QJsonObject stepTimes(const QImage& picture, const core::ImageEffectConfig& config, core::EffectRunOptions options)
{
    // options is a copy, so the hook set below does not reach the caller's options or its timed
    // runs.
    QJsonObject steps;
    int current = 0;
    auto started = std::chrono::steady_clock::now();
    // Books the time since the last announcement to the step that was running. 0 means that no
    // step has been announced yet, so the first announcement books nothing.
    const auto close = [&] {
        if (current != 0) {
            const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - started;
            steps.insert(QString::number(current), spent.count());
        }
    };
    // The old step must be closed before current and started change, or its time would go to the
    // new one. With step 2 announced at 0 ms, step 5 at 3 ms and the end at 10 ms, the result is 3
    // for "2" and 7 for "5".
    options.OnStep = [&](core::EffectStep step) {
        close();
        current = int(step);
        started = std::chrono::steady_clock::now();
    };
    (void)core::ImageEffectsHelper::ApplyEffects(picture, config, {}, options);
    // No announcement follows the last step, so it is closed here, once the effect has returned.
    close();
    return steps;
}

// The options choose between two measurements that share one result object: the preview branch
// prints and returns early, and the full-size one runs on to the end and may save.
int runEffects(const QStringList& args)
{
    const QString command = QStringLiteral("effects");
    if (args.isEmpty())
        return bench::failWith(command, QStringLiteral("usage: effects FILE --preset NAME [--preview WxH] [--runs N]"));
    const QFileInfo file(args.at(0));
    if (!file.isFile())
        return bench::failWith(command, QStringLiteral("no such file"));
    QString presetName = QStringLiteral("Normal");
    // Stays empty unless --preview is given, which is how the mode is chosen below.
    QSize preview;
    int runs = 5;
    QString saveTo;
    for (qsizetype i = 1; i + 1 < args.size(); i += 2) {
        const QString& name = args.at(i);
        const QString& value = args.at(i + 1);
        if (name == QLatin1String("--preset")) {
            presetName = value;
        } else if (name == QLatin1String("--preview")) {
            const QStringList sides = value.split(u'x');
            // "1920x1080" becomes 1920 by 1080. Another number of parts gives an invalid size, and
            // a side that is no number becomes 0; isEmpty() catches both, and negative sides too.
            preview = sides.size() == 2 ? QSize(sides.at(0).toInt(), sides.at(1).toInt()) : QSize();
            if (preview.isEmpty())
                return bench::failWith(command, QStringLiteral("--preview takes WxH"));
        } else if (name == QLatin1String("--runs")) {
            runs = std::max(1, value.toInt());
        } else if (name == QLatin1String("--save")) {
            saveTo = value;
        } else {
            return bench::failWith(command, QStringLiteral("unknown option ") + name);
        }
    }
    // Looked up before any decoding, so a wrong name is reported at once.
    const int preset = presetIndex(presetName);
    if (preset < 0)
        return bench::failWith(command, QStringLiteral("unknown preset ") + presetName);
    const core::ImageEffectConfig config = core::EffectControls::readIntoConfig(core::EffectPresets::valuesOf(preset));
    core::configureImageMagickLimits();

    // The name is taken from the preset table, so it is printed in the table's spelling and not as
    // typed.
    QJsonObject result { { QStringLiteral("command"), command }, { QStringLiteral("file"), file.absoluteFilePath() },
        { QStringLiteral("preset"), QLatin1String(core::EffectPresets::all()[std::size_t(preset)].NameKey) },
        { QStringLiteral("runs"), runs } };
    if (!preview.isEmpty()) {
        core::ViewerDecode viewer;
        viewer.Screen = QSizeF(preview);
        // Answers no for every value, so that the model is made for the screen size and not kept
        // at full resolution.
        viewer.KeepFullResolution = [](qint64) { return false; };
        const core::ImageModelPtr model
            = core::GetImageModel::getImageModel(file, std::nullopt, core::ImageTrust::Trusted, viewer);
        if (!model || model->shownImage().isNull())
            return bench::failWith(command, QStringLiteral("the picture could not be decoded"));
        const QImage base = model->shownImage();
        core::EffectRunOptions options;
        // The width of the display copy against the full picture: a copy 1500 wide of a 6000 wide
        // picture gives 0.25. The lower bound of 1 avoids a division by zero.
        options.PixelScale = double(base.width()) / double(std::max(1, model->PixelWidth));
        QImage adjusted = core::ImageEffectsHelper::ApplyEffects(base, config, {}, options); // warm-up
        const RunTimes times
            = timeRuns(runs, [&] { adjusted = core::ImageEffectsHelper::ApplyEffects(base, config, {}, options); });
        // Measured in a run of its own after the timed ones, so that the step hook adds nothing to
        // their times.
        result.insert(QStringLiteral("steps"), stepTimes(base, config, options));
        result.insert(QStringLiteral("mode"), QStringLiteral("preview"));
        times.insertInto(result, QStringLiteral("preview"));
        // Both modes repeat their best time under this key, beside the prefixed ones.
        result.insert(QStringLiteral("bestMs"), times.best);
        result.insert(QStringLiteral("width"), adjusted.width());
        result.insert(QStringLiteral("height"), adjusted.height());
        result.insert(QStringLiteral("fullWidth"), model->PixelWidth);
        result.insert(QStringLiteral("fullHeight"), model->PixelHeight);
        bench::printJsonLine(result);
        return 0;
    }

    // This first render is untimed: it shows whether the file can be decoded before any run is
    // measured, and warms things up for those runs.
    QImage adjusted = core::EffectedImageWriter::render(file.absoluteFilePath(), config);
    if (adjusted.isNull())
        return bench::failWith(command, QStringLiteral("the picture could not be decoded"));
    const RunTimes total
        = timeRuns(runs, [&] { adjusted = core::EffectedImageWriter::render(file.absoluteFilePath(), config); });
    // Decoded once outside the clock, so that these runs time the effect alone; the gap between
    // the full and run times is roughly the cost of decoding.
    const core::ImageModelPtr model = core::GetImageModel::getImageModel(file);
    const RunTimes run
        = timeRuns(runs, [&] { adjusted = core::ImageEffectsHelper::ApplyEffects(model->Image, config, {}); });
    result.insert(QStringLiteral("mode"), QStringLiteral("full"));
    // The whole (decoded upright, then adjusted) and the effect run alone.
    total.insertInto(result, QStringLiteral("full"));
    run.insertInto(result, QStringLiteral("run"));
    result.insert(QStringLiteral("bestMs"), total.best);
    result.insert(QStringLiteral("width"), adjusted.width());
    result.insert(QStringLiteral("height"), adjusted.height());
    if (!saveTo.isEmpty()) {
        bool saved = false;
        // Saved and timed once, with the picture left by the last run above. The flag is set
        // inside the timed function because bestOfMilliseconds() returns only the time.
        const double save = bench::bestOfMilliseconds(1, [&] {
            saved = core::EffectedImageWriter::write(
                adjusted, file.absoluteFilePath(), QFileInfo(saveTo).absoluteFilePath());
        });
        if (!saved)
            return bench::failWith(command, QStringLiteral("the picture could not be saved"));
        result.insert(QStringLiteral("saveMs"), save);
        result.insert(QStringLiteral("savedBytes"), QFileInfo(saveTo).size());
    }
    bench::printJsonLine(result);
    return 0;
}

const bench::BenchCommandRegistrar effectsCommandRegistrar { QStringLiteral("effects"),
    QStringLiteral("FILE --preset NAME [--preview WxH] [--runs N] [--save OUT]"),
    QStringLiteral("one effects preset on FILE: on its display copy for a WxH screen (the preview), or at full size"),
    &runEffects };

} // namespace
