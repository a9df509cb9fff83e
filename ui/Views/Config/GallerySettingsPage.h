// The gallery page's two stretch lists and two tile-size sliders.
//
// The lists (0 Uniform, 1 UniformToFill, 2 Fill, 3 None, 4 Square, 5 FillSquare) show the stored
// Gallery.FullGalleryStretchMode and Gallery.BottomGalleryStretchMode: "Square" and "FillSquare" in
// any case, a stretch name in its exact case or the number of a stretch value; anything else shows no
// selection. A choice is stored in memory and applied to the tiles on the screen at once (the gallery
// has one stretch for both kinds).
//
// The sliders store the gallery's tile heights (Gallery.ExpandedGalleryItemSize and
// Gallery.BottomGalleryItemSize); a size for the gallery on the screen (the bottom one while the full
// one is closed, the full one while it is open) also becomes the tiles' height and fits the window.
// Nothing is saved here: the settings window's closing writes the file. GUI thread only.
#pragma once

#include "ui/Views/Config/SettingsPage.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

namespace mervane::ui {

class GallerySettingsPage : public mervane::ui::SettingsPage
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int fullStretchIndex READ fullStretchIndex NOTIFY fullStretchIndexChanged FINAL)
    Q_PROPERTY(int bottomStretchIndex READ bottomStretchIndex NOTIFY bottomStretchIndexChanged FINAL)

public:
    explicit GallerySettingsPage(QObject* parent = nullptr);

    int fullStretchIndex() const;
    int bottomStretchIndex() const;

    Q_INVOKABLE void chooseFullStretch(int index);
    Q_INVOKABLE void chooseBottomStretch(int index);
    Q_INVOKABLE void expandedSizeMoved(double size);
    Q_INVOKABLE void bottomSizeMoved(double size);

    // The list entry of a stored stretch text; `current` when the text names none.
    static int stretchIndexFor(const QString& stored, int current);

Q_SIGNALS:
    void fullStretchIndexChanged();
    void bottomStretchIndexChanged();
};

} // namespace mervane::ui
