/*
 * Keeps a claim on the main window's room in step with three properties. A setter that sees a real
 * change stores it and runs apply(), which claims with the current size, or gives the claim up
 * when inactive or without a usable size. Destruction gives it up too.
 */
#include "ui/ViewModels/EditorRoom.h"

#include "ui/ViewModels/MainViewModel.h"
#include "ui/ViewModels/MainWindowViewModel.h"

namespace mervane::ui {

EditorRoom::EditorRoom(QObject* parent)
    : QObject(parent)
{ }

EditorRoom::~EditorRoom()
{
    release();
}

void EditorRoom::setVm(MainViewModel* vm)
{
    if (m_vm == vm)
        return;
    // Must come before m_vm is replaced, because release() finds the window holding the claim
    // through m_vm.
    release();
    m_vm = vm;
    apply();
    Q_EMIT vmChanged();
}

void EditorRoom::setSize(QSizeF size)
{
    if (m_size == size)
        return;
    m_size = size;
    apply();
    Q_EMIT sizeChanged();
}

void EditorRoom::setActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    apply();
    Q_EMIT activeChanged();
}

void EditorRoom::apply()
{
    if (!m_vm)
        return;
    if (m_active && m_size.isValid() && !m_size.isEmpty())
        m_vm->MainWindow()->claimEditorRoom(this, m_size);
    else
        release();
}

void EditorRoom::release()
{
    if (m_vm)
        m_vm->MainWindow()->releaseEditorRoom(this);
}

} // namespace mervane::ui
