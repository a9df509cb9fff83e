// The door in and out of crop mode: the enablement test, the start (the overlay becomes the main
// window's view with a new cropper view model), the end, and the keys while it is open (Escape
// leaves; the keys bound to saving or copying save or copy the selection; every other key is
// swallowed). One instance, handed to the main view model as its crop service. GUI thread only.
#pragma once

#include "core/Keybindings/Key.h"
#include "ui/ViewModels/Services/ICropService.h"

#include <QObject>
#include <QPointer>

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

namespace mervane::ui {

class ICopyFeedback;
class MainViewModel;

class CropFunctions : public QObject, public ICropService
{
    Q_OBJECT

public:
    explicit CropFunctions(MainViewModel* vm, QObject* parent = nullptr);

    bool IsCropping() const override { return m_isCropping; }
    void CloseCropControl() override;
    bool DetermineIfShouldBeEnabled() override;

    QCoro::Task<void> StartCropControlAsync() override;
    QCoro::Task<void> KeyDownHandler(core::Key key) override;

    // What a bound command does in crop mode.
    enum class KeyAction { Nothing, Save, Copy };
    static KeyAction actionForCommand(const QString& commandName);

    // The feedback each crop editor plays after a copy (not owned).
    void setCopyFeedback(ICopyFeedback* feedback) { m_copyFeedback = feedback; }

private:
    QPointer<MainViewModel> m_vm;
    ICopyFeedback* m_copyFeedback = nullptr;
    bool m_isCropping = false;
    // The start closed the bottom gallery, so the end opens it again.
    bool m_closedBottomGallery = false;
};

} // namespace mervane::ui
