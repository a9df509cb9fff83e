// The image on show: its file, the decoded picture, kind, format and pixel size, the drawn size,
// rotation and mirroring, zoom, the three titles and its place in the folder list. A record without
// logic; loading, navigation, sizing, zoom, rotation, titles, the gallery, search, crop and the
// settings toggles write it on the GUI thread, views bind to it.
//
// Value properties notify only when the value changes. FileInfo, ImageSource, SecondaryImageSource
// and EffectConfig notify on every assignment of a new value (a new record for the same file
// notifies too); only an empty value assigned over an empty one stays silent.
#pragma once

#include "core/Exif/ExifOrientation.h"
#include "core/Imaging/ImageModel.h"
#include "core/Imaging/ImageType.h"
#include "core/Infrastructure/Property.h"
#include "core/Saving/FileSnapshot.h"
#include "ui/ViewModels/SettingAlias.h"

#include <QFileInfo>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace mervane::ui {

class OrvixerModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The main view model owns the current-image model.")

    // The file of the image on show; an empty QFileInfo (no path) when there is none.
    Q_PROPERTY(QFileInfo FileInfo READ FileInfo WRITE setFileInfo NOTIFY FileInfoChanged FINAL)
    // The file-search pop-up's results (a list model), or null.
    MERVANE_PROPERTY(QObject*, FilteredFileInfos, nullptr)
    MERVANE_PROPERTY(int, PixelWidth, 0)
    MERVANE_PROPERTY(int, PixelHeight, 0)
    // The decoded picture the image view draws: a QImage (a bitmap, or an animation's first frame) or
    // a QString holding the prepared SVG document; invalid when nothing is shown. A picture larger than
    // the screen is its display copy (fewer pixels than PixelWidth x PixelHeight) until the view is
    // zoomed past it: work that needs every pixel asks UpdateImage::FullPictureAsync.
    Q_PROPERTY(QVariant ImageSource READ ImageSource WRITE setImageSource NOTIFY ImageSourceChanged FINAL)
    // The second picture in side-by-side mode (same forms), invalid otherwise.
    Q_PROPERTY(QVariant SecondaryImageSource READ SecondaryImageSource WRITE setSecondaryImageSource NOTIFY
            SecondaryImageSourceChanged FINAL)
    MERVANE_PROPERTY(mervane::core::ImageKind::ImageType, ImageType, mervane::core::ImageType::Invalid)
    // The source format as the imaging library names it ("PNG", "JPEG"...); empty when unknown.
    MERVANE_PROPERTY(QString, Format)
    // Degrees.
    MERVANE_PROPERTY(double, RotationAngle, 0)
    // Percent.
    MERVANE_PROPERTY(double, ZoomValue, 0)
    // Drawn size in device-independent pixels (of both images together when side by side).
    MERVANE_PROPERTY(double, ImageWidth, 0)
    MERVANE_PROPERTY(double, ImageHeight, 0)
    MERVANE_PROPERTY(double, SecondaryImageWidth, 0)
    // The setting ImageScaling.ShowImageSideBySide.
    MERVANE_SETTING_ALIAS(bool, IsShowingSideBySide, ShowImageSideBySide)
    MERVANE_PROPERTY(double, ScrollViewerWidth, 0)
    MERVANE_PROPERTY(double, ScrollViewerHeight, 0)
    MERVANE_PROPERTY(double, GalleryWidth, 0)
    // Scale factor from pixel size to drawn size.
    MERVANE_PROPERTY(double, AspectRatio, 0)
    // The effect values (a core::ImageEffectConfig) of the adjusted preview on show; invalid while the
    // picture on show is unadjusted.
    Q_PROPERTY(QVariant EffectConfig READ EffectConfig WRITE setEffectConfig NOTIFY EffectConfigChanged FINAL)
    MERVANE_PROPERTY(std::optional<mervane::core::ExifOrientation>, ExifOrientation)
    // 1 normal, -1 mirrored horizontally.
    MERVANE_PROPERTY(int, ScaleX, 1)
    // Null until a title is computed.
    MERVANE_PROPERTY(QString, Title)
    MERVANE_PROPERTY(QString, TitleTooltip)
    MERVANE_PROPERTY(QString, WindowTitle)
    // Zero-based index of the image in the folder list.
    MERVANE_PROPERTY(int, Index, 0)
    // Number of files in the folder list.
    MERVANE_PROPERTY(int, Maximum, 0)
    // One-based position shown to the user; -1 without a list.
    MERVANE_PROPERTY(int, GetIndex, 0)
    // The image belongs to no folder list (a web address, base64 text...).
    MERVANE_PROPERTY(bool, IsSingleImage, false)
    MERVANE_PROPERTY(bool, ShouldCropBeEnabled, false)
    MERVANE_PROPERTY(bool, ShouldOptimizeImageBeEnabled, false)

public:
    explicit OrvixerModel(QObject* parent = nullptr);

    const QFileInfo& FileInfo() const { return m_fileInfo; }
    void setFileInfo(const QFileInfo& file);
    // The file of the image on show, or nothing.
    std::optional<QFileInfo> currentFile() const;

    const QVariant& ImageSource() const { return m_imageSource; }
    void setImageSource(const QVariant& source);
    const QVariant& SecondaryImageSource() const { return m_secondaryImageSource; }
    void setSecondaryImageSource(const QVariant& source);
    // The ImageSource form of a decoded model: its SVG document, else its display copy, else its
    // picture.
    static QVariant imageSourceOf(const core::ImageModel& model);

    const QVariant& EffectConfig() const { return m_effectConfig; }
    void setEffectConfig(const QVariant& config);

    // The file whose picture is on show, as it was when that picture was read from it (the decode's
    // snapshot): the commands that replace or change the file on show refuse one that no longer
    // matches. Written with the picture; none for a picture of no file, or when it is not known.
    void setSeenFile(const QString& path, const std::optional<core::FileSnapshot>& snapshot);
    void forgetSeenFile() { setSeenFile(QString(), std::nullopt); }
    // The record for path; none when the picture on show was not read from that file knowingly.
    std::optional<core::FileSnapshot> seenSnapshotOf(const QString& path) const;

Q_SIGNALS:
    void FileInfoChanged();
    void ImageSourceChanged();
    void SecondaryImageSourceChanged();
    void EffectConfigChanged();

private:
    QFileInfo m_fileInfo;
    QVariant m_imageSource;
    QVariant m_secondaryImageSource;
    QVariant m_effectConfig;
    QString m_seenPath;
    std::optional<core::FileSnapshot> m_seenSnapshot;
};

} // namespace mervane::ui
