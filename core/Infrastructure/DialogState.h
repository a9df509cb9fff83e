// Whether a modal layer is open over the main window: an in-window dialog, the annotation editor or
// the image stitcher. While one is, navigation, the wheel shortcuts and the menu toggles do nothing,
// the crop command is disabled and key presses go to the open pop-up.
//
// It counts the open layers instead of keeping one flag, so that closing one of two layers (a pop-up
// that closes while another opens, a dialog over an editor) never lets keys and navigation act
// behind the layer still open. Each opener holds a Layer for as long as it is open:
//
//     core::DialogState::Layer m_modal;          // member of the dialog
//     m_modal = core::DialogState::instance().openLayer();   // when it opens
//     m_modal.release();                          // when it starts closing (or let it go out of scope)
//
// Readers ask DialogState::instance().IsDialogOpen(). GUI thread only.
#pragma once

#include <QObject>

namespace mervane::core {

class DialogState : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool IsDialogOpen READ IsDialogOpen NOTIFY IsDialogOpenChanged FINAL)
    Q_PROPERTY(int OpenLayers READ OpenLayers NOTIFY OpenLayersChanged FINAL)

public:
    // One open modal layer; releasing it (or destroying it) closes the layer exactly once.
    class Layer
    {
    public:
        Layer() = default;
        Layer(Layer&& other) noexcept;
        Layer& operator=(Layer&& other) noexcept;
        Layer(const Layer&) = delete;
        Layer& operator=(const Layer&) = delete;
        ~Layer();

        bool isHeld() const;
        void release();

    private:
        friend class DialogState;
        explicit Layer(DialogState* state);

        DialogState* m_state = nullptr;
    };

    static DialogState& instance();

    bool IsDialogOpen() const;
    int OpenLayers() const;

    [[nodiscard]] Layer openLayer();

Q_SIGNALS:
    void IsDialogOpenChanged();
    void OpenLayersChanged();

private:
    DialogState() = default;
    void setOpenLayers(int count);

    int m_openLayers = 0;
};

} // namespace mervane::core
