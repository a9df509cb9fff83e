// The room a view open over the main view (an editor, a dialog, a question) needs to be whole
// there: while it exists, is `active` and has a size, the main window keeps at least that much room
// for the main view (within the screen; MainWindowViewModel.claimEditorRoom). Declare one in the
// view, bound to what its layout needs:
//
//     EditorRoom { vm: root.vm; size: Qt.size(layout.implicitWidth + 56, layout.implicitHeight + 56) }
#pragma once

#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

namespace mervane::ui {

class MainViewModel;

class EditorRoom : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(mervane::ui::MainViewModel* vm READ vm WRITE setVm NOTIFY vmChanged FINAL)
    Q_PROPERTY(QSizeF size READ size WRITE setSize NOTIFY sizeChanged FINAL)
    Q_PROPERTY(bool active READ isActive WRITE setActive NOTIFY activeChanged FINAL)

public:
    explicit EditorRoom(QObject* parent = nullptr);
    ~EditorRoom() override;

    MainViewModel* vm() const { return m_vm; }
    void setVm(MainViewModel* vm);
    QSizeF size() const { return m_size; }
    void setSize(QSizeF size);
    bool isActive() const { return m_active; }
    void setActive(bool active);

Q_SIGNALS:
    void vmChanged();
    void sizeChanged();
    void activeChanged();

private:
    void apply();
    void release();

    QPointer<MainViewModel> m_vm;
    QSizeF m_size;
    bool m_active = true;
};

} // namespace mervane::ui
