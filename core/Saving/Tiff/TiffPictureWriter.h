// The TIFF file of an edited picture (the annotation editor's, a crop, an adjusted one): the upright
// pixels as its first page, written as the source's first page was (its kind: grey, bilevel, a
// palette, RGB or YCbCr; its bits a sample, alpha, compression and byte order) where the pixels fit
// that kind, else in RGB at the page's bit depth; with everything else of the source kept. From a TIFF source that is
// every tag of its first page beside those that describe the stored pixels (Artist, Copyright, DateTime, the
// resolution, the colour profile, XMP, IPTC, private tags...), its EXIF and GPS directories, and its further pages byte
// for byte; the orientation says 1. What would show the picture without its edits is left out: the source's
// reduced-size copies of the first page, the preview in its Photoshop resources and Photoshop's layers. From another
// source, the tags of its EXIF block, its XMP packet and its colour profile go into the first page.
#pragma once

#include "core/Saving/PictureMetadata.h"
#include "core/Saving/Tiff/TiffPageLayout.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <optional>

namespace mervane::core {

class TiffPictureWriter
{
public:
    // `sourceTiff`: the source file's bytes when it was a TIFF, else empty. `dotsPerMetre`: the
    // resolution written when there is no TIFF source to take it from. None when the picture cannot
    // be encoded or the source's structure cannot be followed.
    static std::optional<QByteArray> encode(
        const QImage& pixels, const PictureMetadata& metadata, QSize dotsPerMetre, const QByteArray& sourceTiff);

    // A TIFF another encoder wrote (the imaging library: its pages in its own layout) given what its
    // source held beside the pixels, by the same rules: from a TIFF source each page takes the tags
    // of the source's page in its place (the first page's alone where the pages do not match), from
    // another the first page takes the tags of the EXIF block, its XMP packet and colour profile.
    // What describes a written page's pixels and their resolution stays the encoder's; any other tag
    // of the encoder's stays where the source has none. None when a structure cannot be followed or
    // the written file has another byte order or flavour than the source's tags (flavourFor).
    static std::optional<QByteArray> withSourceMetadata(
        const QByteArray& written, const PictureMetadata& metadata, const QByteArray& sourceTiff);
    // The byte order and flavour (classic or BigTIFF) a TIFF needs to take these tags.
    struct Flavour
    {
        bool littleEndian = true;
        bool bigTiff = false;
    };
    static Flavour flavourFor(const PictureMetadata& metadata, const QByteArray& sourceTiff);

    // The layout of a TIFF's first page (TiffPageLayout::of); none for bytes that are no TIFF.
    static std::optional<TiffPageLayout> firstPageLayout(const QByteArray& sourceTiff);

    // Whether the imaging library's name of a file's format is TIFF's (a camera's raw file, built
    // like a TIFF, is not).
    static bool isTiffFormat(const QString& format);
    // The bytes of a file that is a TIFF by its content; empty for any other. Throws
    // std::runtime_error when it cannot be read.
    static QByteArray sourceTiffOf(const QString& path);
    // Whether a picture written over this file keeps its other pages: a TIFF (by the imaging
    // library's name of its format) whose own name is a TIFF's, so that it is written as one.
    static bool keepsOtherPages(const QString& path, const QString& format);
};

} // namespace mervane::core
