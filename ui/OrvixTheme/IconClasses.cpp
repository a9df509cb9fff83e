/*
 * Maps an icon class to its resource key and drawn size through one constant table. Both lookups
 * take a plain int and share a linear search, so a key and its size come from the same row. A
 * number without a row gives an empty result, not an error.
 */
#include "IconClasses.h"

#include <array>

namespace mervane::ui {

namespace {

// A table row: the class, the key of its drawing, and the width and height to draw it at.
struct Entry
{
    IconClasses::IconClass iconClass;
    const char* key;
    double width;
    double height;
};

// The size must match the rows: more rows would not compile, while fewer would leave zeroed
// entries with a null key. Sizes need not be square, as OpenPath's 15 by 12.14 shows.
constexpr std::array<Entry, 21> entries { {
    { IconClasses::OpenPath, "AltFolderGeometry", 15, 12.14 },
    { IconClasses::CopyPath, "CopyGeometry", 12, 12 },
    { IconClasses::DuplicatePath, "DuplicateGeometry", 12, 12 },
    { IconClasses::PastePath, "PasteGeometry", 12, 12 },
    { IconClasses::SavePath, "SaveGeometry", 12, 12 },
    { IconClasses::PrintPath, "PrintGeometry", 12, 12 },
    { IconClasses::ShowInFolderPath, "ShowInFolderGeometry", 12, 12 },
    { IconClasses::ClosePath, "CloseGeometry", 10, 10 },
    { IconClasses::OpenWithImage, "OpenExternalImage", 12, 12 },
    { IconClasses::SortFilesPath, "SortFilesGeometry", 12, 12 },
    { IconClasses::RecentFilesPath, "RecentFilesGeometry", 12, 12 },
    { IconClasses::RecyclePath, "RecycleGeometry", 12, 12 },
    { IconClasses::SettingsPath, "CogGeometry", 12, 12 },
    { IconClasses::FlipPath, "FlipGeometry", 12, 12 },
    { IconClasses::CropPath, "CropGeometry", 12, 12 },
    { IconClasses::ImageInfoPath, "ImageInfoGeometry", 12, 12 },
    { IconClasses::RotateLeftPath, "RotateLeftGeometry", 12, 12 },
    { IconClasses::RotateRightPath, "RotateRightGeometry", 12, 12 },
    { IconClasses::RestorePath, "RestoreGeometry", 12, 12 },
    { IconClasses::FullscreenPath, "FullscreenGeometry", 12, 12 },
    { IconClasses::MaximizeImage, "SquareImage", 12, 12 },
} };

const Entry* find(int iconClass)
{
    for (const Entry& entry : entries) {
        // The first match wins, so a second row for the same class would never be reached. The
        // pointer stays valid, as the table is static.
        if (entry.iconClass == iconClass)
            return &entry;
    }
    return nullptr;
}

} // namespace

IconClasses::IconClasses(QObject* parent)
    : QObject(parent)
{ }

QString IconClasses::key(int iconClass)
{
    const Entry* entry = find(iconClass);
    return entry ? QString::fromLatin1(entry->key) : QString();
}

QSizeF IconClasses::size(int iconClass)
{
    const Entry* entry = find(iconClass);
    // An unknown class gives a default QSizeF, which is -1 by -1 and not zero; check isValid()
    // before using it.
    return entry ? QSizeF(entry->width, entry->height) : QSizeF();
}

} // namespace mervane::ui
