// The logic of the single-image resize view: the width and height boxes chained by the image's
// aspect ratio, the quality slider's rule, the conversion target, the Reset/Cancel state, and the
// save over the current file or under a name picked in the save dialog of the view's window (through
// the save handler, which writes safely and shows the written file). It follows the current file. GUI thread only.
#pragma once

#include "core/Infrastructure/Property.h"
#include "ui/ViewModels/MainViewModel.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

#include <cstdint>
#include <optional>

namespace mervane::ui {

class SingleImageResizeController : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(mervane::ui::MainViewModel* vm READ vm WRITE setVm NOTIFY vmChanged FINAL)
    MERVANE_PROPERTY(QString, WidthText)
    MERVANE_PROPERTY(QString, HeightText)
    MERVANE_READONLY_PROPERTY(bool, IsLinked, true)
    MERVANE_PROPERTY(int, Quality, 90)
    MERVANE_READONLY_PROPERTY(bool, IsQualityEnabled, false)
    MERVANE_READONLY_PROPERTY(int, ConversionIndex, 0)
    // Reset shown instead of Cancel.
    MERVANE_READONLY_PROPERTY(bool, IsChanged, false)
    MERVANE_READONLY_PROPERTY(bool, IsSaving, false)

public:
    explicit SingleImageResizeController(QObject* parent = nullptr);

    MainViewModel* vm() const { return m_vm; }
    void setVm(MainViewModel* vm);

    // A key released in a size box: with the chain closed the other box follows.
    Q_INVOKABLE void widthEdited(const QString& text);
    Q_INVOKABLE void heightEdited(const QString& text);
    Q_INVOKABLE void toggleAspectRatio();
    Q_INVOKABLE void selectConversion(int index);
    // The slider moved by the user.
    Q_INVOKABLE void qualityMoved(int value);
    Q_INVOKABLE void reset();
    // Overwrite: only with no conversion.
    Q_INVOKABLE void save();
    // The name the save dialog suggests, and the chosen path.
    Q_INVOKABLE QString suggestedSavePath() const;
    Q_INVOKABLE void saveAs(const QString& path);
    // Save as: the save dialog of this view's window, then the save.
    Q_INVOKABLE void chooseAndSaveAs();

    // The target's extension (with its dot); changes destination's extension for a conversion.
    static QString targetExtension(int conversionIndex, const QString& currentExtension, QString& destination);
    // The quality handed to the save: only for JPEG targets, and only while the slider is enabled.
    static std::optional<std::uint32_t> qualityFor(
        bool enabled, int value, const QString& extension, const QString& destination);
    // The save dialog's one format: the target extension's ("JPG (*.jpg *.jpeg)").
    static QStringList filtersFor(const QString& extension);
    // The save dialog of `context`'s window for a save to `suggested` in the format of `extension`;
    // the chosen path with that format's extension. A chosen name whose extension had to change is
    // asked about again when a file lies at the changed name. Nothing when cancelled or refused.
    static QCoro::Task<std::optional<QString>> chooseTarget(
        MainViewModel* vm, QObject* context, QString suggested, QString extension);

Q_SIGNALS:
    void vmChanged();

private:
    void followCurrentFile();
    QCoro::Task<void> applyQualityRule();
    QCoro::Task<void> doSave(QString destination);
    QCoro::Task<void> saveAsChosen(QString suggested, QString extension);
    QString currentPath() const;
    double ratio() const;

    QPointer<MainViewModel> m_vm;
    QMetaObject::Connection m_fileWatch;
};

} // namespace mervane::ui
