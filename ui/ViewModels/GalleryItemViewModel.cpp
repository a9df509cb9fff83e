#include "ui/ViewModels/GalleryItemViewModel.h"

#include <cmath>

namespace mervane::ui {

GalleryItemViewModel::GalleryItemViewModel(QObject* parent)
    : QObject(parent)
{ }

void GalleryItemViewModel::setItemWidth(double width)
{
    if (width == m_itemWidth || (std::isnan(width) && std::isnan(m_itemWidth)))
        return;
    m_itemWidth = width;
    Q_EMIT ItemWidthChanged();
}

} // namespace mervane::ui
