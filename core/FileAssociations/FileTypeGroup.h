// One heading of the file-associations page: a translated name, its rows and its own check state
// (Checked, Unchecked, or PartiallyChecked for "leave alone" and mixed rows). A null name is unset.
// QML reads the rows by number (FileTypeCount, FileTypeAt), each typed; core has no typed QML list.
#pragma once

#include "core/FileAssociations/FileTypeItem.h"

#include <QList>
#include <QObject>
#include <QString>

namespace mervane::core {

class FileTypeGroup : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString Name READ Name WRITE setName NOTIFY NameChanged FINAL)
    Q_PROPERTY(int FileTypeCount READ FileTypeCount CONSTANT FINAL)
    Q_PROPERTY(Qt::CheckState IsSelected READ IsSelected WRITE setIsSelected NOTIFY IsSelectedChanged FINAL)

public:
    // Takes the items as its children.
    FileTypeGroup(
        QString name, const QList<FileTypeItem*>& fileTypes, Qt::CheckState selected, QObject* parent = nullptr);

    const QString& Name() const { return m_name; }
    void setName(const QString& name);
    const QList<FileTypeItem*>& FileTypes() const { return m_fileTypes; }
    int FileTypeCount() const { return int(m_fileTypes.size()); }
    // The row at `index`, or null.
    Q_INVOKABLE mervane::core::FileTypeItem* FileTypeAt(int index) const { return m_fileTypes.value(index); }
    Qt::CheckState IsSelected() const { return m_selected; }
    void setIsSelected(Qt::CheckState selected);

Q_SIGNALS:
    void NameChanged();
    void IsSelectedChanged();

private:
    QString m_name;
    QList<FileTypeItem*> m_fileTypes;
    Qt::CheckState m_selected;
};

} // namespace mervane::core
