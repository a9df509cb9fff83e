/*
 * Listens for changes of one theme entry and redraws the SVG on show in the new colour. follow()
 * stores the colour in SvgLoader, reprepareShown() wraps the document on show in a model, and
 * reprepare() does the work on the pool and swaps the result in. The colour must be stored before
 * the work starts, because WithCurrentTextColor is given only the model.
 */
#include "ui/Navigation/SvgTextColorFollower.h"

#include "core/Imaging/SvgLoader.h"
#include "core/Infrastructure/Async.h"
#include "ui/OrvixTheme/Theme.h"
#include "ui/ViewModels/MainViewModel.h"
#include "ui/ViewModels/OrvixerModel.h"

namespace mervane::ui {
namespace {

const QString textColorKey = QStringLiteral("MainTextColor");

QCoro::Task<void> reprepare(
    QPointer<MainViewModel> vm, core::ImageModelPtr shown, quint64 generation, std::function<bool(quint64)> stillLatest)
{
    auto preparing = core::runOnPool({}, [shown] { return core::SvgLoader::WithCurrentTextColor(shown); });
    const core::ImageModelPtr prepared = co_await std::move(preparing);
    // Getting the same pointer back means there is no new document to show.
    if (!vm || !stillLatest(generation) || prepared == shown)
        co_return;
    OrvixerModel* orvixer = vm->Orvixer();
    // Only while the same document is still on show.
    if (orvixer->ImageType() != core::ImageType::Svg || orvixer->FileInfo() != *shown->FileInfo
        || orvixer->ImageSource() != QVariant(shown->SvgDocument))
        co_return;
    orvixer->setImageSource(prepared->SvgDocument);
}

} // namespace

SvgTextColorFollower::SvgTextColorFollower(MainViewModel* vm, QObject* parent)
    : QObject(parent)
    , m_vm(vm)
{
    connect(Theme::instance(), &Theme::entryChanged, this, [this](const QString& key) {
        if (key == textColorKey)
            follow();
    });
    core::SvgLoader::setMainTextColor(Theme::instance()->color(textColorKey));
}

void SvgTextColorFollower::follow()
{
    const QColor colour = Theme::instance()->color(textColorKey);
    // An unchanged colour costs no new preparation, and an invalid one leaves the last good colour
    // in force.
    if (!colour.isValid() || colour == core::SvgLoader::mainTextColor())
        return;
    core::SvgLoader::setMainTextColor(colour);
    reprepareShown();
}

void SvgTextColorFollower::reprepareShown()
{
    if (!m_vm)
        return;
    OrvixerModel* orvixer = m_vm->Orvixer();
    const QVariant source = orvixer->ImageSource();
    if (orvixer->ImageType() != core::ImageType::Svg || source.metaType() != QMetaType::fromType<QString>())
        return;
    // The document on show, as a model that says it was prepared with some other colour.
    auto shown = std::make_shared<core::ImageModel>();
    shown->Type = core::ImageType::Svg;
    shown->FileInfo = orvixer->FileInfo();
    shown->SvgDocument = source.toString();
    shown->SvgTextColor = QColor(Qt::transparent);
    // Two quick switches get numbers 1 and 2; when result 1 arrives m_generation is 2, so it is
    // dropped. A destroyed follower counts as not latest.
    core::runContained(reprepare(m_vm, shown, ++m_generation,
                           [self = QPointer<SvgTextColorFollower>(this)](
                               quint64 generation) { return self && self->m_generation == generation; }),
        {}, QString());
}

} // namespace mervane::ui
