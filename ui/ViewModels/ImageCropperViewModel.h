// The crop selection and the four crop actions while crop mode is open (MainViewModel.Crop).
//
// The selection lives in display units of the shown image (SelectionX/Y as whole units, the
// border's own position with fractions in SelectionLeft/Top); the pixel sizes follow through
// SetSelectionWidth/Height. The overlay hands pointer positions to the gesture methods and binds the
// layout properties (handles, size label, shading), which follow every change of the selection.
//
// Save as asks the save-target service for a target (the main window's save dialog, which asks before
// it replaces a file) and saves there (SaveTo), overwrite replaces the shown file; both write on a worker through the
// safe writer, one save at a time, then leave crop mode and show the written file. A failed save shows SavingFileFailed
// and keeps the selection. The crop is one still picture: overwriting a file of several frames or pages goes through
// the save-target question that says the others would be lost and offers Save as instead; a file that may not be
// replaced (read-only, a format the program cannot write) is refused with the reason. A crop of the shown file cuts
// the picture the user sees: a file that another program replaced or wrote since that picture was read is refused
// with the annotation editor's message, whatever the target. GUI thread only.
#pragma once

#include "core/Infrastructure/Property.h"
#include "core/Saving/FileSnapshot.h"
#include "ui/ViewModels/CommandProperty.h"
#include "ui/ViewModels/CropResizeMode.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QRect>
#include <QRectF>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

#include <atomic>
#include <optional>

namespace mervane::ui {

class ICopyFeedback;
class MainViewModel;

class ImageCropperViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Crop mode creates the cropper view model.")

    MERVANE_COMMAND(SaveCroppedImageAsCommand)
    MERVANE_COMMAND(OverwriteCropImageCommand)
    MERVANE_COMMAND(CopyCropImageCommand)
    MERVANE_COMMAND(CloseCropCommand)
    MERVANE_READONLY_PROPERTY(QVariant, Bitmap)
    MERVANE_READONLY_PROPERTY(int, SelectionX, 0)
    MERVANE_READONLY_PROPERTY(int, SelectionY, 0)
    MERVANE_READONLY_PROPERTY(double, SelectionWidth, 0)
    MERVANE_READONLY_PROPERTY(double, SelectionHeight, 0)
    MERVANE_READONLY_PROPERTY(uint, PixelSelectionWidth, 0)
    MERVANE_READONLY_PROPERTY(uint, PixelSelectionHeight, 0)
    MERVANE_READONLY_PROPERTY(double, ImageWidth, 0)
    MERVANE_READONLY_PROPERTY(double, ImageHeight, 0)
    MERVANE_READONLY_PROPERTY(double, AspectRatio, 0)
    MERVANE_READONLY_PROPERTY(bool, CanOverwriteOriginal, false)
    // The selection border's place on the overlay, fractions kept.
    MERVANE_READONLY_PROPERTY(double, SelectionLeft, 0)
    MERVANE_READONLY_PROPERTY(double, SelectionTop, 0)
    // The overlay's parts: eight handle positions (in the order of CropResizeMode), the size label's
    // position and the four shading rectangles.
    MERVANE_READONLY_PROPERTY(QVariantList, HandlePositions)
    MERVANE_READONLY_PROPERTY(QPointF, SizeLabelPosition)
    MERVANE_READONLY_PROPERTY(QRectF, TopShade)
    MERVANE_READONLY_PROPERTY(QRectF, BottomShade)
    MERVANE_READONLY_PROPERTY(QRectF, LeftShade)
    MERVANE_READONLY_PROPERTY(QRectF, RightShade)
    MERVANE_READONLY_PROPERTY(bool, IsSaving, false)
    // The shown file holds several frames or pages, which an overwrite would lose: the overwrite asks
    // its own question (known shortly after crop start).
    MERVANE_READONLY_PROPERTY(bool, OverwriteLosesFrames, false)
    // What the overwrite's warning says beside its own text: a TIFF of several pages keeps the others.
    MERVANE_READONLY_PROPERTY(QString, OverwriteNote)

public:
    // bitmap: the shown picture (a QImage), kept as the source of the pixels when there is no file.
    ImageCropperViewModel(MainViewModel* vm, QVariant bitmap, QObject* parent = nullptr);

    // Written once by crop start: the shown size, display units per image pixel, and whether the
    // shown file may be overwritten.
    void setGeometry(double imageWidth, double imageHeight, double aspectRatio, bool canOverwrite);
    // Played after the selection is copied (not owned; nothing plays without one).
    void setCopyFeedback(ICopyFeedback* feedback) { m_copyFeedback = feedback; }

    // The selection's size in display units; the pixel size follows (ties to even).
    Q_INVOKABLE void SetSelectionWidth(uint width);
    Q_INVOKABLE void SetSelectionHeight(uint height);
    // The first selection: centred, 200 × 200 units (half a side when the image is smaller).
    Q_INVOKABLE void InitializeLayout();

    // Pointer gestures, positions relative to the overlay.
    Q_INVOKABLE void beginDrag(QPointF point);
    Q_INVOKABLE void dragMove(QPointF point);
    Q_INVOKABLE void beginResize(int mode, QPointF point);
    Q_INVOKABLE void resizeMove(QPointF point, bool square);
    Q_INVOKABLE void endGestures();

    // The selection in image pixels (not clamped).
    QRect pixelRect() const;

    // Save as: asks the save-target service for a target.
    QCoro::Task<void> SaveCroppedImageAsAsync();
    // Saves the crop to a target that was chosen (and agreed to).
    void SaveTo(const QString& path);
    QCoro::Task<void> OverwriteCroppedImageAsync();
    QCoro::Task<void> CopyCroppedImageAsync();

    // "cat - Crop.jpg" beside "cat.jpg"; an empty path gives the CropPicture text and ".png".
    static QString GetSuggestedCroppedFileName(
        const QString& path, const QString& cropText, const QString& cropPictureText);

Q_SIGNALS:
    void CommandsChanged();

private:
    QCoro::Task<void> saveAndFinish(QString target, bool sameFile);
    QCoro::Task<void> countSourceFrames(QString path);
    // The shown file as seen at crop start (SeenFile); taken then, or at the first save that needs it.
    QCoro::Task<std::optional<core::FileSnapshot>> seenSourceAsync(QString path);
    void setSelectionPosition(double left, double top);
    void updateLayout();
    std::optional<QImage> pictureForCrop() const;

    QPointer<MainViewModel> m_vm;
    ICopyFeedback* m_copyFeedback = nullptr;
    std::atomic<int> m_saving { 0 };
    bool m_dragging = false;
    bool m_resizing = false;
    CropResizeMode m_mode = CropResizeMode::BottomRight;
    QString m_seenPath;
    std::optional<core::FileSnapshot> m_seenSource;
    QPointF m_startPoint;
    QRectF m_startRect;
};

} // namespace mervane::ui
