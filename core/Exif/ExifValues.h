// Everything the image-information view shows about a file's metadata, read in one go on a worker
// and handed to the EXIF view model on the GUI thread.
#pragma once

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>

namespace mervane::core {

struct ExifValues
{
    std::uint16_t ExifRating = 0;
    double DpiX = 0;
    double DpiY = 0;
    QString PrintSizeInch;
    QString PrintSizeCm;
    QString SizeMp;
    QString Resolution;
    QString BitDepth;
    QString AspectRatio;
    QString Latitude;
    QString Longitude;
    QString Altitude;
    QString GoogleLink;
    QString BingLink;
    QString Authors;
    std::optional<QDateTime> DateTaken;
    QString Copyright;
    QString Title;
    QString Subject;
    QString Software;
    int Orientation = 0;
    std::optional<std::uint16_t> ResolutionUnit;
    std::optional<std::uint16_t> ColorRepresentation;
    std::optional<std::uint16_t> Compression;
    QString Comment;
    QString CompressedBitsPixel;
    QString CameraMaker;
    QString CameraModel;
    QString ExposureProgram;
    QString ExposureTime;
    QString FNumber;
    QString MaxAperture;
    QString ExposureBias;
    QString DigitalZoom;
    QString FocalLength35Mm;
    QString FocalLength;
    QString ISOSpeed;
    QString MeteringMode;
    QString Contrast;
    QString Saturation;
    QString Sharpness;
    QString WhiteBalance;
    QString FlashMode;
    QString FlashEnergy;
    QString LightSource;
    QString Brightness;
    QString PhotometricInterpretation;
    QString ExifVersion;
    QString LensModel;
    QString LensMaker;
    // Set when the file's metadata could not be parsed; the other values come from the picture alone.
    bool MetadataDamaged = false;
};

} // namespace mervane::core
