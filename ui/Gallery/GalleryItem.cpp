/*
 * Passes a tile's press, menu request and hover on to the list that made it. A tile without a list
 * does nothing, and press or menu also need an index of 0 or more.
 */
#include "ui/Gallery/GalleryItem.h"

#include "ui/Gallery/GalleryListBox.h"

namespace mervane::ui {

GalleryItem::GalleryItem(QQuickItem* parent)
    : QQuickItem(parent)
{ }

GalleryListBox* GalleryItem::list() const
{
    return m_list;
}

void GalleryItem::press()
{
    if (m_list && m_Index >= 0)
        m_list->pressTile(this);
}

void GalleryItem::requestMenu(double x, double y)
{
    if (m_list && m_Index >= 0)
        m_list->requestTileMenu(this, mapToItem(m_list, QPointF(x, y)));
}

void GalleryItem::setHovered(bool hovered)
{
    if (m_list)
        m_list->tileHovered(this, hovered);
}

} // namespace mervane::ui
