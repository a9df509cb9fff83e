/*
 * Sorts the named values of a Magick image into EXIF tags by the words in their names.
 * namedValuesOf lists the values and build puts each usable one through two rule chains,
 * firstChain for the shot and secondChain for authorship and description. Within a chain the first
 * matching rule wins, so one name sets at most one tag per chain. As names are handled in list
 * order, a later name can replace what an earlier one set.
 */
#include "core/Exif/ExifAttributeProfile.h"

#include "core/Exif/ExifDateTime.h"
#include "core/Exif/ExifFunctions.h"
#include "core/Exif/ExifTags.h"
#include "core/Exif/ExifWriter.h"

#include <QRegularExpression>
#include <QSet>

#include <Magick++.h>

#include <vector>

namespace mervane::core {

namespace {

bool has(const QString& name, const char* word)
{
    // Matches anywhere in the name and minds case: the rules are written in lower case, so the
    // name must be lowered first.
    return name.contains(QLatin1String(word));
}

void setRational(ExifProfile& profile, const char* key, const QString& value)
{
    // Text that is no rational leaves the tag as it was, unset or with the value of an earlier
    // name.
    if (const auto rational = ExifFunctions::TryParseRational(value))
        profile.setURational(key, *rational);
}

void setShort(ExifProfile& profile, const char* key, const QString& value, bool asArray = false)
{
    const auto number = ExifFunctions::parseUInt16(value);
    if (!number.ok())
        return;
    // The array form holds one element here; the ISO rule asks for it.
    if (asArray)
        profile.setUInt16Array(key, { number.Value });
    else
        profile.setUInt16(key, number.Value);
}

void setCoordinate(ExifProfile& profile, const char* key, const QString& value)
{
    // Splits at spaces and commas alike. In "51/1, 30/1, 0/1" a comma and a space stand together,
    // and the empty piece between them has to be skipped.
    static const QRegularExpression separators(QStringLiteral("[ ,]"));
    std::vector<ExifURational> parts;
    // A piece that cannot be read keeps its place with a default value; dropping it would move
    // minutes into the degrees.
    for (const QString& piece : value.split(separators, Qt::SkipEmptyParts))
        parts.push_back(ExifFunctions::TryParseRational(piece).value_or(ExifURational {}));
    if (!parts.empty())
        profile.setURationals(key, parts);
}

// The first rule whose words the name holds sets its tag; a later name may set it again.
void firstChain(ExifProfile& profile, const QString& name, const QString& value)
{
    // Once a rule's words match, the chain ends there even if the value cannot be read: a bad date
    // is not offered to the rules below.
    if (has(name, "date") && (has(name, "create") || has(name, "original"))) {
        if (const auto date = ExifDateTime::parseLoose(value))
            profile.setText(ExifTags::DateTimeOriginal, ExifDateTime::format(*date));
    } else if (has(name, "camera.model.name") || has(name, "exif:model")) {
        profile.setText(ExifTags::Model, value);
    } else if (has(name, "camera.make.name") || has(name, "exif:make")) {
        profile.setText(ExifTags::Make, value);
    } else if (has(name, "exposure.time") || has(name, "exif:exposuretime")) {
        setRational(profile, ExifTags::ExposureTime, value);
    } else if (has(name, "f.number") || has(name, "exif:fnumber")) {
        setRational(profile, ExifTags::FNumber, value);
    } else if (has(name, "iso") || has(name, "exif:isospeedratings")) {
        setShort(profile, ExifTags::ISOSpeedRatings, value, true);
    } else if (has(name, "exposure.bias") || has(name, "exif:exposurebiasvalue")) {
        // The bias is the one signed rational here, since it can be below zero, as in "-1/3".
        if (const auto rational = ExifFunctions::TryParseSignedRational(value))
            profile.setSRational(ExifTags::ExposureBiasValue, *rational);
    } else if (has(name, "focal.length") && !has(name, "35mm")) {
        // The 35 mm names also contain "focal.length", so they are shut out here to reach their
        // own rule below.
        setRational(profile, ExifTags::FocalLength, value);
    } else if (has(name, "focal.length.in.35mm") || has(name, "exif:focallengthin35mmfilm")) {
        setShort(profile, ExifTags::FocalLengthIn35mmFilm, value);
    } else if (has(name, "lens.model") || has(name, "exif:lensmodel")) {
        profile.setText(ExifTags::LensModel, value);
    } else if (has(name, "gps.latitude") && !has(name, "ref")) {
        // Names of the reference (N or S) contain "gps.latitude" too. Without the "ref" test they
        // would be read as coordinates and never reach the reference rule; longitude works the
        // same way.
        setCoordinate(profile, ExifTags::GPSLatitude, value);
    } else if (has(name, "gps.longitude") && !has(name, "ref")) {
        setCoordinate(profile, ExifTags::GPSLongitude, value);
    } else if (has(name, "gps.latituderef") || has(name, "exif:gpslatituderef")) {
        profile.setText(ExifTags::GPSLatitudeRef, value.trimmed());
    } else if (has(name, "gps.longituderef") || has(name, "exif:gpslongituderef")) {
        profile.setText(ExifTags::GPSLongitudeRef, value.trimmed());
    } else if (has(name, "white.balance") || has(name, "exif:whitebalance")) {
        // Only the words auto and manual are understood, in any case; other text sets nothing.
        if (value.contains(QLatin1String("auto"), Qt::CaseInsensitive))
            profile.setUInt16(ExifTags::WhiteBalance, 0);
        else if (value.contains(QLatin1String("manual"), Qt::CaseInsensitive))
            profile.setUInt16(ExifTags::WhiteBalance, 1);
    }
}

// Runs for every name, whether or not firstChain found a rule, so one name can set a tag in each
// chain.
void secondChain(ExifProfile& profile, const QString& name, const QString& value)
{
    if (has(name, "artist") || has(name, "author")) {
        profile.setText(ExifTags::Artist, value);
    } else if (has(name, "copyright")) {
        profile.setText(ExifTags::Copyright, value);
    } else if (has(name, "software")) {
        profile.setText(ExifTags::Software, value);
    } else if (has(name, "comment") || has(name, "exif:usercomment")) {
        // The comment is stored as ready-made bytes, so they have to be encoded in the byte order
        // of the profile that will hold them.
        profile.setComment(ExifTags::UserComment,
            ExifWriter::commentBytes(value, profile.byteOrder() == ExifProfile::ByteOrder::BigEndian));
    } else if (has(name, "description") || has(name, "exif:imagedescription")) {
        profile.setText(ExifTags::ImageDescription, value);
    } else if (has(name, "rating")) {
        setShort(profile, ExifTags::Rating, value);
    } else if (has(name, "colorspace")) {
        // Known names are turned into their number; anything else is tried as a number and dropped
        // if it is none.
        if (value.contains(QLatin1String("srgb"), Qt::CaseInsensitive))
            profile.setUInt16(ExifTags::ColorSpace, 1);
        else if (value.contains(QLatin1String("adobe"), Qt::CaseInsensitive))
            profile.setUInt16(ExifTags::ColorSpace, 2);
        else
            setShort(profile, ExifTags::ColorSpace, value);
    }
}

bool isFileSystemStamp(const QByteArray& name)
{
    // Whole names only, in lower case; other names that begin with "date:" are kept.
    return name == "date:create" || name == "date:modify" || name == "date:timestamp";
}

} // namespace

std::optional<ExifProfile> ExifAttributeProfile::build(const QList<NamedValue>& values)
{
    // Only an empty list gives nothing. A list whose values are all blank or unknown still gives a
    // profile, without tags.
    if (values.isEmpty())
        return std::nullopt;
    ExifProfile profile;
    QSet<QString> seen;
    for (const auto& [name, value] : values) {
        if (seen.contains(name))
            continue;
        // Marked before the value is checked, so a blank first value also shuts out a later repeat
        // of the same name. Names are compared as written: two that differ in case both count, and
        // the later one can overwrite the tag.
        seen.insert(name);
        // A value with a NUL character inside is passed over like a blank one.
        if (value.trimmed().isEmpty() || value.contains(QChar(0)))
            continue;
        const QString lower = name.toLower();
        firstChain(profile, lower, value);
        secondChain(profile, lower, value);
    }
    return profile;
}

QList<ExifAttributeProfile::NamedValue> ExifAttributeProfile::namedValuesOf(const Magick::Image& image)
{
    QList<NamedValue> values;
    const MagickCore::Image* core = image.constImage();
    if (core == nullptr)
        return values;
    // Names first: a look-up may add computed properties, which the iterator must not see.
    QList<QByteArray> names;
    // The iterator's position is kept in the image itself, so it has to be reset or the walk would
    // go on from where the last one ended.
    MagickCore::ResetImagePropertyIterator(core);
    for (const char* name = MagickCore::GetNextImageProperty(core); name != nullptr;
         name = MagickCore::GetNextImageProperty(core))
        names.append(QByteArray(name));
    // Artifacts come after the attributes, and a name found in both is listed once, at its
    // attribute's place.
    MagickCore::ResetImageArtifactIterator(core);
    for (const char* name = MagickCore::GetNextImageArtifact(core); name != nullptr;
         name = MagickCore::GetNextImageArtifact(core)) {
        if (!names.contains(QByteArray(name)))
            names.append(QByteArray(name));
    }
    for (const QByteArray& name : names) {
        // The library's own stamps of the file system tell when the file was last written, not when
        // the picture was taken.
        if (isFileSystemStamp(name))
            continue;
        // The attribute is asked first, so it wins over an artifact of the same name.
        const char* value = MagickCore::GetImageProperty(core, name.constData());
        if (value == nullptr)
            value = MagickCore::GetImageArtifact(core, name.constData());
        // A name without a value goes in with an empty string, which build later skips as blank.
        values.append({ QString::fromUtf8(name), value ? QString::fromUtf8(value) : QString() });
    }
    return values;
}

} // namespace mervane::core
