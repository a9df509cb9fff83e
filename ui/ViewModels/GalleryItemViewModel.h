// How large one gallery tile is: its width, height and margin (every tile shares them), and the two
// remembered tile heights of the bottom gallery and of the full gallery, with the bounds of the
// gallery's size sliders.
#pragma once

#include "core/Infrastructure/Property.h"
#include "ui/ViewModels/Thickness.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <limits>

namespace mervane::ui {

class GalleryItemViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The gallery view model owns the gallery item view model.")

    // Not a number: every tile is as wide as its picture needs. Two undefined widths count as equal.
    Q_PROPERTY(double ItemWidth READ ItemWidth WRITE setItemWidth NOTIFY ItemWidthChanged)
    MERVANE_PROPERTY(double, ItemHeight, 0)
    MERVANE_PROPERTY(mervane::ui::Thickness, ItemMargin)
    MERVANE_PROPERTY(double, BottomGalleryItemHeight, 0)
    MERVANE_PROPERTY(double, ExpandedGalleryItemHeight, 0)
    Q_PROPERTY(double MinGalleryItemHeight READ MinGalleryItemHeight CONSTANT)
    Q_PROPERTY(double MaxGalleryItemHeight READ MaxGalleryItemHeight CONSTANT)
    Q_PROPERTY(double MinExpandedGalleryItemHeight READ MinExpandedGalleryItemHeight CONSTANT)
    Q_PROPERTY(double MaxExpandedGalleryItemHeight READ MaxExpandedGalleryItemHeight CONSTANT)

public:
    static constexpr double kMinGalleryItemHeight = 25;
    static constexpr double kMaxGalleryItemHeight = 125;
    static constexpr double kMinExpandedGalleryItemHeight = 45;
    static constexpr double kMaxExpandedGalleryItemHeight = 350;

    explicit GalleryItemViewModel(QObject* parent = nullptr);

    double ItemWidth() const { return m_itemWidth; }
    void setItemWidth(double width);
    Q_SIGNAL void ItemWidthChanged();

    double MinGalleryItemHeight() const { return kMinGalleryItemHeight; }
    double MaxGalleryItemHeight() const { return kMaxGalleryItemHeight; }
    double MinExpandedGalleryItemHeight() const { return kMinExpandedGalleryItemHeight; }
    double MaxExpandedGalleryItemHeight() const { return kMaxExpandedGalleryItemHeight; }

private:
    double m_itemWidth = 0;
};

} // namespace mervane::ui
