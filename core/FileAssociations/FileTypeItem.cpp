/*
 * Holds one row's texts and check state, and translates that state into the decision that
 * FileAssociationProcessor acts on.
 */
#include "core/FileAssociations/FileTypeItem.h"

#include <utility>

namespace mervane::core {

FileTypeItem::FileTypeItem(QString description, QStringList extensions, Qt::CheckState selected, QObject* parent)
    : QObject(parent)
    , m_description(std::move(description))
    , m_extensions(std::move(extensions))
    , m_selected(selected)
{ }

void FileTypeItem::setIsSelected(Qt::CheckState selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    Q_EMIT IsSelectedChanged();
}

std::optional<bool> FileTypeItem::selection() const
{
    // Must come before the comparison below, which would otherwise turn PartiallyChecked into
    // false, a removal.
    if (m_selected == Qt::PartiallyChecked)
        return std::nullopt;
    return m_selected == Qt::Checked;
}

} // namespace mervane::core
