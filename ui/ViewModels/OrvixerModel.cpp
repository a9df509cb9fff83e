/*
 * Stores the file, the pictures, the effect values and the file snapshot of the image on show, and
 * signals the first three kinds to bound views. The setters that signal skip only an empty value
 * assigned over an empty one. The snapshot has no signal and is read on request by path.
 */
#include "ui/ViewModels/OrvixerModel.h"

#include <QImage>

namespace mervane::ui {
namespace {

bool isEmpty(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return true;
    // A QVariant holding a null QImage is not itself null, so the image has to be asked. A
    // QVariant holding an empty QString still counts as a value.
    if (value.metaType() == QMetaType::fromType<QImage>())
        return value.value<QImage>().isNull();
    return false;
}

// "The same value" for the identity properties: both empty. Anything else is a new assignment.
bool bothEmpty(const QVariant& a, const QVariant& b)
{
    return isEmpty(a) && isEmpty(b);
}

} // namespace

OrvixerModel::OrvixerModel(QObject* parent)
    : QObject(parent)
{ }

void OrvixerModel::setFileInfo(const QFileInfo& file)
{
    if (m_fileInfo.filePath().isEmpty() && file.filePath().isEmpty())
        return;
    m_fileInfo = file;
    Q_EMIT FileInfoChanged();
}

std::optional<QFileInfo> OrvixerModel::currentFile() const
{
    if (m_fileInfo.filePath().isEmpty())
        return std::nullopt;
    return m_fileInfo;
}

void OrvixerModel::setSeenFile(const QString& path, const std::optional<core::FileSnapshot>& snapshot)
{
    // Path and snapshot are kept as a pair: a missing snapshot clears the path, and an empty path
    // clears the snapshot.
    m_seenPath = snapshot ? path : QString();
    m_seenSnapshot = m_seenPath.isEmpty() ? std::nullopt : snapshot;
}

std::optional<core::FileSnapshot> OrvixerModel::seenSnapshotOf(const QString& path) const
{
    // Compares the text exactly, so another spelling of the same file's path finds no record.
    if (path.isEmpty() || path != m_seenPath)
        return std::nullopt;
    return m_seenSnapshot;
}

void OrvixerModel::setImageSource(const QVariant& source)
{
    if (bothEmpty(m_imageSource, source))
        return;
    m_imageSource = source;
    Q_EMIT ImageSourceChanged();
}

void OrvixerModel::setSecondaryImageSource(const QVariant& source)
{
    if (bothEmpty(m_secondaryImageSource, source))
        return;
    m_secondaryImageSource = source;
    Q_EMIT SecondaryImageSourceChanged();
}

QVariant OrvixerModel::imageSourceOf(const core::ImageModel& model)
{
    // An SVG model whose document is empty falls through to the bitmap.
    if (model.Type == core::ImageType::Svg && !model.SvgDocument.isEmpty())
        return model.SvgDocument;
    // A large picture is drawn from its display copy until it is zoomed past it.
    const QImage& shown = model.shownImage();
    // Returns an invalid QVariant rather than one wrapping a null image, so that "nothing shown"
    // has one form.
    if (shown.isNull())
        return {};
    return shown;
}

void OrvixerModel::setEffectConfig(const QVariant& config)
{
    if (bothEmpty(m_effectConfig, config))
        return;
    m_effectConfig = config;
    Q_EMIT EffectConfigChanged();
}

} // namespace mervane::ui
