// What the image display reads of the navigation (IDisplayNavigation): the list, the current and
// next positions and files, their cached images and the TIFF page shown. GUI thread.
#pragma once

#include "ui/ImageViewing/IDisplayNavigation.h"

#include <QPointer>

namespace mervane::ui {

class MainViewModel;

class DisplayNavigation : public IDisplayNavigation
{
public:
    explicit DisplayNavigation(MainViewModel* vm);

    bool HasFolderList() const override;
    QList<QFileInfo> fileList() const override;
    int currentIndex() const override;
    int nextIndex() const override;
    std::optional<QFileInfo> nextFile() const override;
    core::PreLoadValuePtr currentPreLoadValue() const override;
    core::PreLoadValuePtr nextPreLoadValue() const override;
    // The page of the TIFF record, when the record belongs to the file shown.
    std::optional<core::TiffPageNumber> tiffPage() const override;
    void ShowFullPicture() override;

private:
    QPointer<MainViewModel> m_vm;
};

} // namespace mervane::ui
