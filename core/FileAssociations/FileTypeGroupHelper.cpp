/*
 * Builds the default table of groups and rows from literals in the code. GetFileTypes calls
 * makeGroup once per group; makeGroup turns each Row into a FileTypeItem and takes the heading
 * from groupName. The flags in the table become check states, which FileTypeItem::selection later
 * reads to decide what is applied. No state is kept between calls, so edits to one returned table
 * do not reach the next.
 */
#include "core/FileAssociations/FileTypeGroupHelper.h"

#include "core/Localization/LanguageModel.h"
#include "core/Localization/TranslationManager.h"

#include <initializer_list>

namespace mervane::core {

namespace {

// Table entry in literal form; makeGroup copies its texts into QStrings, so nothing refers to it
// once the table is built.
struct Row
{
    const char* description;
    // A view of an array that lives only until the end of the GetFileTypes return expression, so a
    // Row must not be stored for later.
    std::initializer_list<const char*> extensions;
    // False means leave alone, not remove: it becomes PartiallyChecked, for which selection()
    // gives no value. Applying the untouched table therefore removes no association.
    bool selected;
};

QString groupName(LanguageKey key)
{
    // Holding the shared pointer keeps this model alive while its text is read, even if another
    // translation is loaded meanwhile.
    const std::shared_ptr<const LanguageModel> translation = TranslationManager::Translation();
    if (!translation)
        return {};
    return translation->text(key).value_or(QString());
}

// The group's flag is separate from its rows' flags and is not worked out from them: Graphics
// starts Checked although its SVG, Photoshop and XCF rows start PartiallyChecked, and Archives
// starts PartiallyChecked although its comic book row is Checked.
FileTypeGroup* makeGroup(LanguageKey key, std::initializer_list<Row> rows, bool selected, QObject* parent)
{
    QList<FileTypeItem*> items;
    for (const Row& row : rows) {
        QStringList extensions;
        for (const char* extension : row.extensions)
            extensions.append(QString::fromLatin1(extension));
        // Created without a parent; the FileTypeGroup constructor below adopts the items, so the
        // group deletes them.
        items.append(new FileTypeItem(
            QString::fromLatin1(row.description), extensions, row.selected ? Qt::Checked : Qt::PartiallyChecked));
    }
    return new FileTypeGroup(groupName(key), items, selected ? Qt::Checked : Qt::PartiallyChecked, parent);
}

} // namespace

QList<FileTypeGroup*> FileTypeGroupHelper::GetFileTypes(QObject* parent)
{
    // One literal may hold several extensions, as in ".cr2, .cr3, .crw": the row then has a single
    // extension text, which FileAssociationProcessor::walkSelection splits. The JPEG row's ".jpg",
    // ".jpeg" and ".jpe" are three texts instead; both forms end as three changes.
    return {
        makeGroup(LanguageKey::Normal,
            {
                { "Joint Photographic Experts Group", { ".jpg", ".jpeg", ".jpe" }, true },
                { "JPEG File Interchange Format", { ".jfif" }, true },
                { "Portable Network Graphics", { ".png" }, true },
                { "Windows Bitmap", { ".bmp" }, true },
                { "Graphics Interchange Format", { ".gif" }, true },
                { "WebP", { ".webp" }, true },
                { "Wireless Bitmap", { ".wbmp" }, true },
                { "Advanced Video Interlace Format", { ".avif" }, true },
                { "Icon", { ".ico" }, true },
            },
            true, parent),
        makeGroup(LanguageKey::Graphics,
            {
                { "Scalable Vector Graphics", { ".svg", ".svgz" }, false },
                { "Photoshop", { ".psd", ".psb" }, false },
                { "XCF", { ".xcf" }, false },
                { "Tagged Image File Format", { ".tif", ".tiff" }, true },
                { "High-Enhanced Image File", { ".heic", ".heif" }, true },
                { "JPEG XL", { ".jxl" }, true },
                { "JPEG 2000", { ".jp2" }, true },
                { "High Dynamic Range", { ".hdr" }, true },
                { "Quite OK Image", { ".qoi" }, true },
                { "Direct Draw Surface", { ".dds" }, true },
                { "Truevision Targa", { ".tga" }, true },
                { "Industrial Light & Magic OpenEXR", { ".exr" }, true },
            },
            true, parent),
        makeGroup(LanguageKey::RawCamera,
            {
                { "Raw", { ".raw" }, true },
                { "Framed Raster", { ".3fr" }, true },
                { "Sony Digital Camera RAW", { ".arw" }, true },
                { "Canon Digital Camera RAW", { ".cr2, .cr3, .crw" }, true },
                { "Kodak Raw", { ".dcr", ".kdc" }, true },
                { "Digital Negative RAW", { ".dng" }, true },
                { "Epson Raw Image", { ".erf" }, true },
                { "Minolta Raw Image", { ".mdc" }, true },
                { "Nikon Raw Image", { ".nef" }, true },
                { "Mamiya Raw Image", { ".mef" }, true },
                { "Leaf/Aptus/Mamiya MOS Raw Image", { ".mos" }, true },
                { "Minolta Dimage RAW", { ".mrw" }, true },
                { "Nikon Raw Image", { ".nef" }, true },
                { "Nokia RAW Bitmap", { ".nrw" }, true },
                { "Olympus Raw Image", { ".orf" }, true },
                { "Pentax Raw Image", { ".pef" }, true },
                { "Sony SRF Raw", { ".srf" }, true },
                { "Sigma Foveon X3", { ".x3f" }, true },
                { "Kodak FlashPix Bitmap", { ".fpx" }, true },
                { "Kodak PhotoCD Bitmap", { ".pcd" }, true },
                { "Kodak Raw", { ".dcr" }, true },
                { "Windows Metafile Image", { ".wmf", ".emf" }, true },
            },
            true, parent),
        makeGroup(LanguageKey::Uncommon,
            {
                { "Wordperfect Graphics", { ".wpg" }, true },
                { "Paintbrush bitmap graphics", { ".pcx" }, false },
                { "X Bitmap", { ".xbm" }, true },
                { "PX PixMap Bitmap", { ".xpm" }, true },
                { "Dr. Halo ", { ".cut" }, true },
                { "Truevision Thumb", { ".thm" }, true },
                { "Portable GrayMap Bitmap", { ".ppm" }, true },
                { "Portable PixMap Bitmap", { ".pbm" }, true },
                { "Base64", { ".b64" }, true },
            },
            true, parent),
        makeGroup(LanguageKey::Archives,
            {
                { "Zip", { ".zip" }, false },
                { "Rar", { ".rar" }, false },
                { "Gzip", { ".gzip" }, false },
                { "CDisplay Archived Comic Book", { ".cbr, .cbz, .cb7" }, true },
            },
            false, parent),
    };
}

} // namespace mervane::core
