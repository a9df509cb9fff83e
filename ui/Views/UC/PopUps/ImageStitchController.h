// The logic of the image stitcher (ImageStitchDialog.qml): the list of files (the shown file added
// when it opens), direction, spacing, background colour, and Save, which asks the save-target
// service for a target, stitches and writes on a worker, then shows the written file. The dialog
// stays open after a save. While it exists it holds a modal layer, so navigation, the wheel
// shortcuts and the menu toggles of the main window are ignored; close() releases it and asks the
// view to go. A save that is running when the stitcher closes finishes on its own and still shows
// its file. GUI thread only.
#pragma once

#include "core/ImageEditing/StitchFileList.h"
#include "core/Infrastructure/DialogState.h"
#include "core/Infrastructure/Property.h"
#include "ui/Views/UC/PopUps/ImageStitchTexts.h"

#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

#include <functional>

namespace mervane::ui {

class MainViewModel;

class ImageStitchController : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    // Set once, by the view.
    Q_PROPERTY(mervane::ui::MainViewModel* vm READ vm WRITE setVm NOTIFY vmChanged FINAL)
    // The item inside the window that shows the save dialog.
    Q_PROPERTY(QObject* context READ context WRITE setContext NOTIFY contextChanged FINAL)
    Q_PROPERTY(mervane::ui::ImageStitchTexts* Texts READ Texts CONSTANT FINAL)
    Q_PROPERTY(QStringList PaletteColors READ PaletteColors CONSTANT FINAL)
    Q_PROPERTY(int MaxSpacing READ MaxSpacing CONSTANT FINAL)
    // The card's full size and the margin it keeps from the view's edges.
    Q_PROPERTY(int CardWidth MEMBER CardWidth CONSTANT FINAL)
    Q_PROPERTY(int CardHeight MEMBER CardHeight CONSTANT FINAL)
    Q_PROPERTY(int CardMargin MEMBER CardMargin CONSTANT FINAL)
    Q_PROPERTY(QStringList Files READ Files NOTIFY FilesChanged FINAL)
    Q_PROPERTY(int SelectedIndex READ SelectedIndex WRITE select NOTIFY SelectedIndexChanged FINAL)
    Q_PROPERTY(bool CanSave READ CanSave NOTIFY CanSaveChanged FINAL)
    MERVANE_READONLY_PROPERTY(QString, CountText)
    MERVANE_PROPERTY(bool, IsHorizontal, true)
    MERVANE_PROPERTY(int, Spacing, 0)
    MERVANE_PROPERTY(QString, BackgroundText, QStringLiteral("#FFFFFFFF"))
    MERVANE_READONLY_PROPERTY(QString, StatusText)
    MERVANE_READONLY_PROPERTY(bool, StatusIsError, false)
    MERVANE_READONLY_PROPERTY(bool, IsSaving, false)

public:
    // The picker of files to add: the chosen paths, none when cancelled.
    using FileSelector = std::function<QCoro::Task<QStringList>()>;

    // The largest gap between two pictures.
    static constexpr int SpacingLimit = 500;
    // While the stitcher is open the main view has room for its whole card: the main window is
    // never smaller than that (nor than its working area allows).
    static constexpr int CardWidth = 800;
    static constexpr int CardHeight = 660;
    static constexpr int CardMargin = 8;
    static QSizeF neededViewSize() { return QSizeF(CardWidth + 2 * CardMargin, CardHeight + 2 * CardMargin); }

    // Opens the modal layer and chooses the texts' language.
    explicit ImageStitchController(QObject* parent = nullptr);
    ~ImageStitchController() override;

    MainViewModel* vm() const { return m_vm; }
    // Adds the shown file (when it exists) the first time a view model is set.
    void setVm(MainViewModel* vm);
    QObject* context() const { return m_context; }
    void setContext(QObject* context);
    ImageStitchTexts* Texts() const { return m_texts; }
    static QStringList PaletteColors();
    static int MaxSpacing() { return SpacingLimit; }
    QStringList Files() const { return m_files.files(); }
    int SelectedIndex() const { return m_files.selected(); }
    // Saving needs the save-target service.
    bool CanSave() const;

    // The open dialog of files (the file picker's choice of several files, starting in the shown
    // picture's folder, unless replaced, for tests).
    void setFileSelector(FileSelector selector) { m_selectFiles = std::move(selector); }

    Q_INVOKABLE void select(int index);
    Q_INVOKABLE void addFiles();
    Q_INVOKABLE void removeSelected();
    Q_INVOKABLE void moveUp();
    Q_INVOKABLE void moveDown();
    // A palette swatch: its colour into the background box.
    Q_INVOKABLE void pickColor(const QString& colour);
    Q_INVOKABLE void save();
    // Escape: closes unless a save runs; true when it closed.
    Q_INVOKABLE bool escapePressed();
    // Cancel and the close button (also while a save runs).
    Q_INVOKABLE void close();

    // The spacing typed into its box: the whole-number part, 0..500; 0 for an empty or unreadable text.
    Q_INVOKABLE static int spacingFromText(const QString& text);
    // "<name>-stitched.png" in the shown file's folder; "Mervane-stitched.png" in the home folder
    // without a shown file.
    QString suggestedSavePath() const;

    // The operations themselves, awaitable (the invokables above start them).
    QCoro::Task<void> AddFilesAsync();
    QCoro::Task<void> SaveAsync();

Q_SIGNALS:
    void vmChanged();
    void contextChanged();
    void FilesChanged();
    void SelectedIndexChanged();
    void CanSaveChanged();
    // The view goes.
    void closeRequested();
    // A dialog the stitcher opened (the open dialog, the save dialog) has gone: the view takes the
    // keys back, so that Escape reaches it again.
    void dialogEnded();

private:
    void setStatus(const QString& text, bool error);
    void listChanged(int selectedBefore);
    void updateCount();
    // The room for the card is claimed while the stitcher is open, and given back when it closes.
    void claimRoom(bool claimed);

    QPointer<MainViewModel> m_vm;
    QPointer<QObject> m_context;
    ImageStitchTexts* m_texts = nullptr;
    core::StitchFileList m_files;
    FileSelector m_selectFiles;
    core::DialogState::Layer m_modal;
    bool m_addedCurrent = false;
    bool m_closed = false;
};

} // namespace mervane::ui
