// The navigation layer as the view models and the interface logic reach it (INavigationService),
// for the one main view model. The composition root makes it and hands it over. GUI thread.
#pragma once

#include "ui/ViewModels/Services/INavigationService.h"

#include <QPointer>

namespace mervane::ui {

class MainViewModel;

class NavigationService : public INavigationService
{
public:
    explicit NavigationService(MainViewModel* vm);

    bool CanNavigate() const override;
    int GetCount() const override;
    int GetCurrentIndex() const override;
    QCoro::Task<void> Iterate(bool next, std::stop_token stop) override;
    QCoro::Task<void> NavigateBetweenDirectories(bool next) override;
    QCoro::Task<void> NavigateBetweenArchives(bool next) override;
    QCoro::Task<void> NavigateFirstOrLast(bool last) override;
    QCoro::Task<void> NavigateIncrements(bool next, bool skip10, bool skip100) override;
    QCoro::Task<void> LoadPicFromFile(QString path) override;
    QCoro::Task<void> ReloadAsync() override;
    QCoro::Task<void> ReloadFileListAsync() override;
    void RemoveItemFromPreLoader(const QString& path) override;
    QCoro::Task<core::PreLoadValuePtr> GetNextPreLoadValueAsync() override;
    bool IsSlideshowRunning() const override;
    QCoro::Task<void> StartSlideshow(int milliseconds) override;
    void StopSlideshow() override;
    void StartListeningForArguments() override;
    void SetOpenInSameWindow(bool sameWindow) override;

private:
    QPointer<MainViewModel> m_vm;
};

} // namespace mervane::ui
