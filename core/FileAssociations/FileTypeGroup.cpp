/*
 * Keeps a group's name and check state and signals only real changes; its rows become its children
 * and are deleted with it.
 */
#include "core/FileAssociations/FileTypeGroup.h"

#include <utility>

namespace mervane::core {

FileTypeGroup::FileTypeGroup(
    QString name, const QList<FileTypeItem*>& fileTypes, Qt::CheckState selected, QObject* parent)
    : QObject(parent)
    , m_name(std::move(name))
    , m_fileTypes(fileTypes)
    , m_selected(selected)
{
    for (FileTypeItem* item : m_fileTypes)
        item->setParent(this);
}

void FileTypeGroup::setName(const QString& name)
{
    // QString treats null and empty as equal, so isNull is compared too: going from unset to empty
    // must still notify.
    if (m_name == name && m_name.isNull() == name.isNull())
        return;
    m_name = name;
    Q_EMIT NameChanged();
}

void FileTypeGroup::setIsSelected(Qt::CheckState selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    Q_EMIT IsSelectedChanged();
}

} // namespace mervane::core
