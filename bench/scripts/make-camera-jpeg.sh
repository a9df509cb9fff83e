#!/usr/bin/env bash
# Makes a camera-like 24-megapixel JPEG with a full EXIF block (camera, lens, exposure, GPS,
# authorship, a maker note and a thumbnail) for the EXIF benchmarks. Keep the output outside the
# repository:  bench/scripts/make-camera-jpeg.sh /tmp/camera.jpg
# Needs ImageMagick's convert and exiv2 (scripts/install-deps.sh --bench).
set -euo pipefail
out=${1:?usage: make-camera-jpeg.sh OUT.jpg}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Picture content that compresses like a photograph, not like a flat colour.
convert -size 1500x1000 plasma:fractal -resize 6000x4000! -attenuate 0.4 +noise Gaussian -quality 92 "$out"
convert "$out" -resize 160x120 "$work/thumb.jpg"

# A maker note of 30 KB of varied bytes, as cameras write them.
note=$(head -c 30000 /dev/urandom | od -An -v -tu1 | tr -s ' \n' ' ')

cat > "$work/tags.txt" <<TAGS
set Exif.Image.Make Ascii Acme
set Exif.Image.Model Ascii Acme X100
set Exif.Image.Orientation Short 1
set Exif.Image.XResolution Rational 300/1
set Exif.Image.YResolution Rational 300/1
set Exif.Image.ResolutionUnit Short 2
set Exif.Image.Software Ascii Firmware 1.2
set Exif.Image.DateTime Ascii 2024:05:17 14:03:22
set Exif.Image.Artist Ascii Ann Author
set Exif.Image.Copyright Ascii (c) Ann Author
set Exif.Image.Rating Short 2
set Exif.Photo.ExposureTime Rational 1/250
set Exif.Photo.FNumber Rational 28/10
set Exif.Photo.ExposureProgram Short 3
set Exif.Photo.ISOSpeedRatings Short 200
set Exif.Photo.ExifVersion Undefined 48 50 51 50
set Exif.Photo.DateTimeOriginal Ascii 2024:05:17 14:03:22
set Exif.Photo.DateTimeDigitized Ascii 2024:05:17 14:03:22
set Exif.Photo.ExposureBiasValue SRational -1/3
set Exif.Photo.MaxApertureValue Rational 297/100
set Exif.Photo.MeteringMode Short 5
set Exif.Photo.LightSource Short 0
set Exif.Photo.Flash Short 16
set Exif.Photo.FocalLength Rational 50/1
set Exif.Photo.UserComment charset=Ascii A test photograph
set Exif.Photo.ColorSpace Short 1
set Exif.Photo.FocalLengthIn35mmFilm Short 75
set Exif.Photo.WhiteBalance Short 0
set Exif.Photo.Contrast Short 0
set Exif.Photo.Saturation Short 0
set Exif.Photo.Sharpness Short 0
set Exif.Photo.LensMake Ascii Acme
set Exif.Photo.LensModel Ascii Acme 50mm F2.8
set Exif.Photo.MakerNote Undefined $note
set Exif.GPSInfo.GPSLatitudeRef Ascii N
set Exif.GPSInfo.GPSLatitude Rational 48/1 51/1 2412/100
set Exif.GPSInfo.GPSLongitudeRef Ascii E
set Exif.GPSInfo.GPSLongitude Rational 2/1 17/1 4020/100
set Exif.GPSInfo.GPSAltitude Rational 355/10
TAGS
exiv2 -q -m "$work/tags.txt" mo "$out"
cp "$work/thumb.jpg" "${out%.*}-thumb.jpg"
exiv2 -q -it "$out"
rm -f "${out%.*}-thumb.jpg"
identify -format '%wx%h %b\n' "$out"
