// The logic of the convert view: the conversion target, Save (over the current file, or beside it in
// the new format, the old file going to the trash) and Save as (under a name picked in the save dialog of the view's
// window). The save handler writes safely and shows the written file. GUI thread only.
#pragma once

#include "core/Infrastructure/Property.h"
#include "ui/ViewModels/MainViewModel.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

namespace mervane::ui {

class ConvertController : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(mervane::ui::MainViewModel* vm READ vm WRITE setVm NOTIFY vmChanged FINAL)
    MERVANE_PROPERTY(int, ConversionIndex, 0)
    MERVANE_READONLY_PROPERTY(bool, IsSaving, false)

public:
    explicit ConvertController(QObject* parent = nullptr);

    MainViewModel* vm() const { return m_vm; }
    void setVm(MainViewModel* vm);

    Q_INVOKABLE void save();
    Q_INVOKABLE QString suggestedSavePath() const;
    Q_INVOKABLE void saveAs(const QString& path);
    // Save as: the save dialog of this view's window (in the target format), then the save.
    Q_INVOKABLE void chooseAndSaveAs();

Q_SIGNALS:
    void vmChanged();

private:
    QCoro::Task<void> doSave(QString destination, bool replaces, QString extension);
    QCoro::Task<void> saveAsChosen(QString suggested, QString extension);
    QString currentPath() const;

    QPointer<MainViewModel> m_vm;
};

} // namespace mervane::ui
