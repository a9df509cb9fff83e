// The navigation commands of the bottom bar, the hover bar, the navigation pop-up and the menus.
// Each forwards to the navigation service of the root; without a root or a service it does nothing.
// Executions of one command run one after another (five quick Next presses run five steps in order);
// Next and Previous pass the command's stop token on.
#pragma once

#include "ui/ViewModels/CommandProperty.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

// moc cannot parse the coroutine library's concepts.
#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

#include <stop_token>

namespace mervane::ui {

class INavigationService;
class MainViewModel;

class NavigationViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The main view model owns the navigation view model.")

    MERVANE_COMMAND(ReloadCommand)
    MERVANE_COMMAND(NextCommand)
    MERVANE_COMMAND(NextFolderCommand)
    MERVANE_COMMAND(NextArchiveCommand)
    MERVANE_COMMAND(PreviousCommand)
    MERVANE_COMMAND(PreviousFolderCommand)
    MERVANE_COMMAND(PreviousArchiveCommand)
    MERVANE_COMMAND(FirstCommand)
    MERVANE_COMMAND(LastCommand)
    MERVANE_COMMAND(Skip10Command)
    MERVANE_COMMAND(Skip100Command)
    MERVANE_COMMAND(Prev10Command)
    MERVANE_COMMAND(Prev100Command)
    // Parameter: the text to open, passed on unchanged (an empty text too).
    MERVANE_COMMAND(LoadFileFromStringCommand)

public:
    explicit NavigationViewModel(QObject* parent = nullptr);
    ~NavigationViewModel() override;

    void setRoot(MainViewModel* root) { m_root = root; }

    QCoro::Task<void> Next();
    QCoro::Task<void> Prev();

Q_SIGNALS:
    void CommandsChanged();

private:
    INavigationService* service() const;

    QPointer<MainViewModel> m_root;
    // Requested when the view model goes, so that a running step stops.
    std::stop_source m_stop;
};

} // namespace mervane::ui
