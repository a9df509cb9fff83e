// The tile heights of the bottom gallery and of the full gallery, bound to the gallery's size
// sliders, with the bounds of those sliders.
#pragma once

#include "core/Infrastructure/Property.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace mervane::ui {

class GalleryItemViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The gallery view model owns the gallery item view model.")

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

    double MinGalleryItemHeight() const { return kMinGalleryItemHeight; }
    double MaxGalleryItemHeight() const { return kMaxGalleryItemHeight; }
    double MinExpandedGalleryItemHeight() const { return kMinExpandedGalleryItemHeight; }
    double MaxExpandedGalleryItemHeight() const { return kMaxExpandedGalleryItemHeight; }
};

} // namespace mervane::ui
