// What the image-information window shows about the current file's metadata, and the commands that
// change it: the map links, the star rating (SetExifRating0Command ... SetExifRating5Command, with
// the file's full path as parameter: the entry point of every star control) and the date taken.
//
// MainViewModel.Exif while the image-information window is open. UpdateExifValues reads a file on a
// worker and fills every property on the GUI thread; of overlapping updates the latest one wins.
// Values typed into bound boxes stay until the next update. GUI thread only.
//
// Dates are wall-clock readings without a time zone, exchanged as "yyyy-MM-ddTHH:mm:ss" (empty for
// none). The three optional numbers hold -1 for none.
#pragma once

#include "core/Exif/ExifValues.h"
#include "core/Exif/ExifWriteResult.h"
#include "core/Imaging/ImageModel.h"
#include "core/Infrastructure/Property.h"

#include <QFileInfo>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

#include <cstdint>
#include <optional>

namespace mervane::core {

class Command;

class ExifViewModel : public QObject
{
    Q_OBJECT

    MERVANE_PROPERTY(int, ExifRating, 0)
    MERVANE_PROPERTY(double, DpiX, 0)
    MERVANE_PROPERTY(double, DpiY, 0)
    MERVANE_PROPERTY(QString, PrintSizeInch)
    MERVANE_PROPERTY(QString, PrintSizeCm)
    MERVANE_PROPERTY(QString, SizeMp)
    MERVANE_PROPERTY(QString, Resolution)
    MERVANE_PROPERTY(QString, BitDepth)
    MERVANE_PROPERTY(QString, AspectRatio)
    MERVANE_PROPERTY(QString, Latitude)
    MERVANE_PROPERTY(QString, Longitude)
    MERVANE_PROPERTY(QString, Altitude)
    MERVANE_PROPERTY(QString, GoogleLink)
    MERVANE_PROPERTY(QString, BingLink)
    MERVANE_PROPERTY(QString, Authors)
    MERVANE_PROPERTY(QString, DateTaken)
    MERVANE_PROPERTY(QString, Copyright)
    MERVANE_PROPERTY(QString, Title)
    MERVANE_PROPERTY(QString, Subject)
    MERVANE_PROPERTY(QString, Software)
    Q_PROPERTY(QStringList Orientations READ Orientations CONSTANT FINAL)
    MERVANE_PROPERTY(int, Orientation, 0)
    MERVANE_PROPERTY(int, ResolutionUnit, -1)
    Q_PROPERTY(QStringList ResolutionUnits READ ResolutionUnits CONSTANT FINAL)
    Q_PROPERTY(QStringList ColorRepresentations READ ColorRepresentations CONSTANT FINAL)
    MERVANE_PROPERTY(int, ColorRepresentation, -1)
    MERVANE_PROPERTY(int, Compression, -1)
    Q_PROPERTY(QStringList Compressions READ Compressions CONSTANT FINAL)
    MERVANE_PROPERTY(QString, Comment)
    MERVANE_PROPERTY(QString, CompressedBitsPixel)
    MERVANE_PROPERTY(QString, CameraMaker)
    MERVANE_PROPERTY(QString, CameraModel)
    MERVANE_PROPERTY(QString, ExposureProgram)
    MERVANE_PROPERTY(QString, ExposureTime)
    MERVANE_PROPERTY(QString, ExposureBias)
    MERVANE_PROPERTY(QString, FNumber)
    MERVANE_PROPERTY(QString, MaxAperture)
    MERVANE_PROPERTY(QString, DigitalZoom)
    MERVANE_PROPERTY(QString, FocalLength35Mm)
    MERVANE_PROPERTY(QString, FocalLength)
    MERVANE_PROPERTY(QString, ISOSpeed)
    MERVANE_PROPERTY(QString, MeteringMode)
    MERVANE_PROPERTY(QString, Contrast)
    MERVANE_PROPERTY(QString, Saturation)
    MERVANE_PROPERTY(QString, Sharpness)
    MERVANE_PROPERTY(QString, WhiteBalance)
    MERVANE_PROPERTY(QString, FlashMode)
    MERVANE_PROPERTY(QString, FlashEnergy)
    MERVANE_PROPERTY(QString, LightSource)
    MERVANE_PROPERTY(QString, Brightness)
    MERVANE_PROPERTY(QString, PhotometricInterpretation)
    MERVANE_PROPERTY(QString, ExifVersion)
    MERVANE_PROPERTY(QString, LensModel)
    MERVANE_PROPERTY(QString, LensMaker)
    MERVANE_PROPERTY(bool, IsExifAvailable, false)

    Q_PROPERTY(mervane::core::Command* OpenGoogleLinkCommand READ OpenGoogleLinkCommand CONSTANT FINAL)
    Q_PROPERTY(mervane::core::Command* OpenBingLinkCommand READ OpenBingLinkCommand CONSTANT FINAL)
    Q_PROPERTY(mervane::core::Command* SetExifRating0Command READ SetExifRating0Command CONSTANT FINAL)
    Q_PROPERTY(mervane::core::Command* SetExifRating1Command READ SetExifRating1Command CONSTANT FINAL)
    Q_PROPERTY(mervane::core::Command* SetExifRating2Command READ SetExifRating2Command CONSTANT FINAL)
    Q_PROPERTY(mervane::core::Command* SetExifRating3Command READ SetExifRating3Command CONSTANT FINAL)
    Q_PROPERTY(mervane::core::Command* SetExifRating4Command READ SetExifRating4Command CONSTANT FINAL)
    Q_PROPERTY(mervane::core::Command* SetExifRating5Command READ SetExifRating5Command CONSTANT FINAL)
    Q_PROPERTY(mervane::core::Command* SetDateTakenCommand READ SetDateTakenCommand CONSTANT FINAL)

public:
    // The four lists take their texts from the language in force now.
    explicit ExifViewModel(QObject* parent = nullptr);

    const QStringList& Orientations() const { return m_orientations; }
    const QStringList& ResolutionUnits() const { return m_resolutionUnits; }
    const QStringList& ColorRepresentations() const { return m_colorRepresentations; }
    const QStringList& Compressions() const { return m_compressions; }

    Command* OpenGoogleLinkCommand() const { return m_openGoogleLink; }
    Command* OpenBingLinkCommand() const { return m_openBingLink; }
    Command* SetExifRating0Command() const { return m_setRating[0]; }
    Command* SetExifRating1Command() const { return m_setRating[1]; }
    Command* SetExifRating2Command() const { return m_setRating[2]; }
    Command* SetExifRating3Command() const { return m_setRating[3]; }
    Command* SetExifRating4Command() const { return m_setRating[4]; }
    Command* SetExifRating5Command() const { return m_setRating[5]; }
    Command* SetDateTakenCommand() const { return m_setDateTaken; }

    // Reads the model's file on a worker and fills the properties; nothing changes when the model has
    // no file or the file is gone, or when a later update has started meanwhile.
    QCoro::Task<void> UpdateExifValues(ImageModelPtr model);
    // Fills the properties from values read elsewhere.
    void applyValues(const ExifValues& values);

    // Writes the rating into the file; on success (also when the file already held it) ExifRating
    // becomes the rating. A refusal is told through messageRaised.
    QCoro::Task<ExifWriteResult> SetRating(QString path, std::uint16_t rating);
    // Writes DateTaken into DateTime and DateTimeOriginal; nothing without a date.
    QCoro::Task<ExifWriteResult> SetDateTaken(QFileInfo file);

    // The file a command parameter names: a QFileInfo or a path.
    static std::optional<QFileInfo> fileOf(const QVariant& parameter);

Q_SIGNALS:
    // A short text for the user: why a write did not happen.
    void messageRaised(const QString& message);

private:
    QCoro::Task<void> setRatingCommand(QVariant parameter, std::uint16_t rating);
    QCoro::Task<void> setDateTakenCommand(QVariant parameter);
    void report(const ExifWriteResult& result);

    QStringList m_orientations;
    QStringList m_resolutionUnits;
    QStringList m_colorRepresentations;
    QStringList m_compressions;
    Command* m_openGoogleLink = nullptr;
    Command* m_openBingLink = nullptr;
    Command* m_setRating[6] = {};
    Command* m_setDateTaken = nullptr;
    quint64 m_updateGeneration = 0;
};

} // namespace mervane::core
