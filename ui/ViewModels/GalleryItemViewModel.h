// How large one gallery tile is: its width, height and margin (every tile shares them), and the two
// tile heights of the bottom gallery and of the full gallery, with the bounds of the gallery's size
// sliders.
//
// The two heights are the stored sizes (Gallery.BottomGalleryItemSize, ExpandedGalleryItemSize) as
// the interface uses them: a size outside its slider's range (an edited file) shows as 53 and 150, and
// so does every size while the stored ones do not apply (a first start without a settings file, after a
// reset: useStoredSizes(false)) until that gallery's size is written again. The stored value is kept
// until a new height is written. Writing a height writes the setting.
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
    Q_PROPERTY(double ItemWidth READ ItemWidth WRITE setItemWidth NOTIFY ItemWidthChanged FINAL)
    MERVANE_PROPERTY(double, ItemHeight, 0)
    MERVANE_PROPERTY(mervane::ui::Thickness, ItemMargin)
    Q_PROPERTY(double BottomGalleryItemHeight READ BottomGalleryItemHeight WRITE setBottomGalleryItemHeight NOTIFY
            BottomGalleryItemHeightChanged FINAL)
    Q_PROPERTY(double ExpandedGalleryItemHeight READ ExpandedGalleryItemHeight WRITE setExpandedGalleryItemHeight NOTIFY
            ExpandedGalleryItemHeightChanged FINAL)
    Q_PROPERTY(double MinGalleryItemHeight READ MinGalleryItemHeight CONSTANT FINAL)
    Q_PROPERTY(double MaxGalleryItemHeight READ MaxGalleryItemHeight CONSTANT FINAL)
    Q_PROPERTY(double MinExpandedGalleryItemHeight READ MinExpandedGalleryItemHeight CONSTANT FINAL)
    Q_PROPERTY(double MaxExpandedGalleryItemHeight READ MaxExpandedGalleryItemHeight CONSTANT FINAL)

public:
    static constexpr double kMinGalleryItemHeight = 25;
    static constexpr double kMaxGalleryItemHeight = 125;
    static constexpr double kMinExpandedGalleryItemHeight = 45;
    static constexpr double kMaxExpandedGalleryItemHeight = 350;

    explicit GalleryItemViewModel(QObject* parent = nullptr);

    double ItemWidth() const { return m_itemWidth; }
    void setItemWidth(double width);
    Q_SIGNAL void ItemWidthChanged();

    double BottomGalleryItemHeight() const;
    void setBottomGalleryItemHeight(double height);
    Q_SIGNAL void BottomGalleryItemHeightChanged();
    double ExpandedGalleryItemHeight() const;
    void setExpandedGalleryItemHeight(double height);
    Q_SIGNAL void ExpandedGalleryItemHeightChanged();

    // Whether the heights show the stored sizes (a settings file was read) or the first start's 53 and
    // 150 until a size is written.
    void useStoredSizes(bool use);

    double MinGalleryItemHeight() const { return kMinGalleryItemHeight; }
    double MaxGalleryItemHeight() const { return kMaxGalleryItemHeight; }
    double MinExpandedGalleryItemHeight() const { return kMinExpandedGalleryItemHeight; }
    double MaxExpandedGalleryItemHeight() const { return kMaxExpandedGalleryItemHeight; }

private:
    // Each height as the interface uses it, from the stored sizes where they apply.
    struct Heights
    {
        double bottom;
        double expanded;
    };
    Heights shownHeights() const;
    void announceHeights(const Heights& before);

    double m_itemWidth = 0;
    bool m_bottomStored = true;
    bool m_expandedStored = true;
};

} // namespace mervane::ui
