/*
 * Holds one pending delete question: ask stores the file and fills the prompt, confirm starts the
 * delete, and cancel just closes it. C++ and QML share a single instance.
 */
#include "ui/FileOperations/DeleteConfirmation.h"

#include "core/Infrastructure/Async.h"
#include "ui/FileOperations/FileManager.h"
#include "ui/ViewModels/InterfaceState/ServiceCalls.h"

#include <QFileInfo>
#include <QQmlEngine>

namespace mervane::ui {

DeleteConfirmation::DeleteConfirmation(QObject* parent)
    : QObject(parent)
{ }

DeleteConfirmation& DeleteConfirmation::instance()
{
    // Never deleted, so it stays valid whichever way the QML engine goes.
    static DeleteConfirmation* confirmation = new DeleteConfirmation();
    return *confirmation;
}

DeleteConfirmation* DeleteConfirmation::create(QQmlEngine*, QJSEngine*)
{
    DeleteConfirmation* confirmation = &instance();
    // Without this the engine could delete the shared instance.
    QQmlEngine::setObjectOwnership(confirmation, QQmlEngine::CppOwnership);
    return confirmation;
}

void DeleteConfirmation::ask(MainViewModel* vm, const QString& path, bool recycle)
{
    m_vm = vm;
    m_path = path;
    m_recycle = recycle;
    // "DeleteFile" is the question when recycling but the button when deleting permanently.
    setPromptText(ServiceCalls::Text(recycle ? "DeleteFile" : "DeleteFilePermanently"));
    setPromptFileName(QFileInfo(path).fileName() + u'?');
    setConfirmButtonText(ServiceCalls::Text(recycle ? "MoveToRecycleBin" : "DeleteFile"));
    // Opened last, when the texts are in place.
    setIsOpen(true);
}

void DeleteConfirmation::confirm()
{
    // A second confirm finds the question closed and deletes nothing.
    if (!IsOpen())
        return;
    setIsOpen(false);
    // The same road as an unconfirmed delete, so the outcome is reported, never assumed.
    core::runContained(FileManager::DeleteAndReport(m_recycle, m_path, m_vm), {}, QString());
}

void DeleteConfirmation::cancel()
{
    setIsOpen(false);
}

} // namespace mervane::ui
