// One thumbnail tile of the gallery, as the list lays it out: the base of the tile view in QML. The
// list creates tiles only for the files on screen (and a margin), reuses them as the user scrolls, and
// writes each tile's file, texts, picture and state from the tile model; the view binds to them and
// hands presses back. Every action of a tile reads its file from here (from the model), never from a
// label. GUI thread.
#pragma once

#include "core/Infrastructure/Property.h"
#include "ui/Gallery/GalleryTileModel.h"
#include "ui/ViewModels/Thickness.h"

#include <QImage>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace mervane::ui {

class GalleryListBox;

class GalleryItem : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT

    MERVANE_READONLY_PROPERTY(int, Index, -1)
    MERVANE_READONLY_PROPERTY(QString, FileLocation)
    MERVANE_READONLY_PROPERTY(QString, FileName)
    MERVANE_READONLY_PROPERTY(QString, FileSize)
    MERVANE_READONLY_PROPERTY(QString, FileDate)
    MERVANE_READONLY_PROPERTY(QImage, Thumbnail)
    MERVANE_READONLY_PROPERTY(
        mervane::ui::GalleryTileModel::TileState, State, mervane::ui::GalleryTileModel::TileState::Waiting)
    MERVANE_READONLY_PROPERTY(bool, IsSelected, false)
    // The tile whose context menu is open is framed.
    MERVANE_READONLY_PROPERTY(bool, IsMenuOpen, false)
    // The list item's margin inside the cell, and the picture box's size inside the item's frame.
    MERVANE_READONLY_PROPERTY(mervane::ui::Thickness, ItemMargin)
    MERVANE_READONLY_PROPERTY(double, BoxWidth, 0)
    MERVANE_READONLY_PROPERTY(double, BoxHeight, 0)
    // GalleryViewModel::TileStretch as its number.
    MERVANE_READONLY_PROPERTY(int, Stretch, 2)

public:
    explicit GalleryItem(QQuickItem* parent = nullptr);

    void setList(GalleryListBox* list) { m_list = list; }
    GalleryListBox* list() const;

    // A left press: the file is opened (the full gallery closes first).
    Q_INVOKABLE void press();
    // A context-menu request at a point of the tile.
    Q_INVOKABLE void requestMenu(double x, double y);
    // The pointer entered or left the tile (the list shows the tile's tooltip).
    Q_INVOKABLE void setHovered(bool hovered);

private:
    QPointer<GalleryListBox> m_list;
};

} // namespace mervane::ui
