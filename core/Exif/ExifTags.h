// The EXIF tags the program reads and writes, by their key: directory ("Image" for IFD0, "Photo" for
// the Exif directory, "GPSInfo" for GPS) and name. The tag ids are given beside them.
#pragma once

namespace mervane::core::ExifTags {

// IFD0
inline constexpr const char* Compression = "Exif.Image.Compression"; // 0x0103, SHORT
inline constexpr const char* PhotometricInterpretation = "Exif.Image.PhotometricInterpretation"; // 0x0106
inline constexpr const char* BitsPerSample = "Exif.Image.BitsPerSample"; // 0x0102, SHORT array
inline constexpr const char* ImageDescription = "Exif.Image.ImageDescription"; // 0x010E, ASCII
inline constexpr const char* Make = "Exif.Image.Make"; // 0x010F, ASCII
inline constexpr const char* Model = "Exif.Image.Model"; // 0x0110, ASCII
inline constexpr const char* Orientation = "Exif.Image.Orientation"; // 0x0112, SHORT
inline constexpr const char* XResolution = "Exif.Image.XResolution"; // 0x011A, RATIONAL
inline constexpr const char* YResolution = "Exif.Image.YResolution"; // 0x011B, RATIONAL
inline constexpr const char* ResolutionUnit = "Exif.Image.ResolutionUnit"; // 0x0128, SHORT
inline constexpr const char* Software = "Exif.Image.Software"; // 0x0131, ASCII
inline constexpr const char* DateTime = "Exif.Image.DateTime"; // 0x0132, ASCII
inline constexpr const char* Artist = "Exif.Image.Artist"; // 0x013B, ASCII
inline constexpr const char* Rating = "Exif.Image.Rating"; // 0x4746, SHORT
inline constexpr const char* RatingPercent = "Exif.Image.RatingPercent"; // 0x4749, SHORT
inline constexpr const char* Copyright = "Exif.Image.Copyright"; // 0x8298, ASCII
inline constexpr const char* XPTitle = "Exif.Image.XPTitle"; // 0x9C9B, BYTE (UTF-16LE)
inline constexpr const char* XPSubject = "Exif.Image.XPSubject"; // 0x9C9F, BYTE (UTF-16LE)

// Exif directory
inline constexpr const char* ExposureTime = "Exif.Photo.ExposureTime"; // 0x829A, RATIONAL
inline constexpr const char* FNumber = "Exif.Photo.FNumber"; // 0x829D, RATIONAL
inline constexpr const char* ExposureProgram = "Exif.Photo.ExposureProgram"; // 0x8822, SHORT
inline constexpr const char* ISOSpeedRatings = "Exif.Photo.ISOSpeedRatings"; // 0x8827, SHORT array
inline constexpr const char* ISOSpeed = "Exif.Photo.ISOSpeed"; // 0x8833, LONG
inline constexpr const char* ExifVersion = "Exif.Photo.ExifVersion"; // 0x9000, UNDEFINED
inline constexpr const char* DateTimeOriginal = "Exif.Photo.DateTimeOriginal"; // 0x9003, ASCII
inline constexpr const char* DateTimeDigitized = "Exif.Photo.DateTimeDigitized"; // 0x9004, ASCII
inline constexpr const char* CompressedBitsPerPixel = "Exif.Photo.CompressedBitsPerPixel"; // 0x9102, RATIONAL
inline constexpr const char* BrightnessValue = "Exif.Photo.BrightnessValue"; // 0x9203, SRATIONAL
inline constexpr const char* ExposureBiasValue = "Exif.Photo.ExposureBiasValue"; // 0x9204, SRATIONAL
inline constexpr const char* MaxApertureValue = "Exif.Photo.MaxApertureValue"; // 0x9205, RATIONAL
inline constexpr const char* MeteringMode = "Exif.Photo.MeteringMode"; // 0x9207, SHORT
inline constexpr const char* LightSource = "Exif.Photo.LightSource"; // 0x9208, SHORT
inline constexpr const char* Flash = "Exif.Photo.Flash"; // 0x9209, SHORT
inline constexpr const char* FocalLength = "Exif.Photo.FocalLength"; // 0x920A, RATIONAL
inline constexpr const char* UserComment = "Exif.Photo.UserComment"; // 0x9286, UNDEFINED
inline constexpr const char* ColorSpace = "Exif.Photo.ColorSpace"; // 0xA001, SHORT
inline constexpr const char* FlashEnergy = "Exif.Photo.FlashEnergy"; // 0xA20B, RATIONAL
inline constexpr const char* WhiteBalance = "Exif.Photo.WhiteBalance"; // 0xA403, SHORT
inline constexpr const char* DigitalZoomRatio = "Exif.Photo.DigitalZoomRatio"; // 0xA404, RATIONAL
inline constexpr const char* FocalLengthIn35mmFilm = "Exif.Photo.FocalLengthIn35mmFilm"; // 0xA405, SHORT
inline constexpr const char* Contrast = "Exif.Photo.Contrast"; // 0xA408, SHORT
inline constexpr const char* Saturation = "Exif.Photo.Saturation"; // 0xA409, SHORT
inline constexpr const char* Sharpness = "Exif.Photo.Sharpness"; // 0xA40A, SHORT
inline constexpr const char* LensMake = "Exif.Photo.LensMake"; // 0xA433, ASCII
inline constexpr const char* LensModel = "Exif.Photo.LensModel"; // 0xA434, ASCII

// GPS directory
inline constexpr const char* GPSLatitudeRef = "Exif.GPSInfo.GPSLatitudeRef"; // 0x0001, ASCII
inline constexpr const char* GPSLatitude = "Exif.GPSInfo.GPSLatitude"; // 0x0002, RATIONAL x3
inline constexpr const char* GPSLongitudeRef = "Exif.GPSInfo.GPSLongitudeRef"; // 0x0003, ASCII
inline constexpr const char* GPSLongitude = "Exif.GPSInfo.GPSLongitude"; // 0x0004, RATIONAL x3
inline constexpr const char* GPSAltitude = "Exif.GPSInfo.GPSAltitude"; // 0x0006, RATIONAL

// XMP (only touched where the file already holds it)
inline constexpr const char* XmpRating = "Xmp.xmp.Rating";

} // namespace mervane::core::ExifTags
