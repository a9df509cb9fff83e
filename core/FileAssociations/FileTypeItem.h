// One row of the file-associations page: a file type, its extensions and the user's choice for it.
// The choice is a check state: Checked associates, Unchecked removes the association,
// PartiallyChecked leaves the type alone. Setting the state it already holds notifies nobody.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace mervane::core {

class FileTypeItem : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString Description READ Description CONSTANT FINAL)
    Q_PROPERTY(QStringList Extensions READ Extensions CONSTANT FINAL)
    Q_PROPERTY(QString Extension READ Extension CONSTANT FINAL)
    Q_PROPERTY(Qt::CheckState IsSelected READ IsSelected WRITE setIsSelected NOTIFY IsSelectedChanged FINAL)

public:
    FileTypeItem(QString description, QStringList extensions, Qt::CheckState selected, QObject* parent = nullptr);

    const QString& Description() const { return m_description; }
    // The row's extension texts; one text may hold several extensions separated by ", ".
    const QStringList& Extensions() const { return m_extensions; }
    // The texts joined with ", ": the row's label and identity on the page.
    QString Extension() const { return m_extensions.join(QStringLiteral(", ")); }

    Qt::CheckState IsSelected() const { return m_selected; }
    void setIsSelected(Qt::CheckState selected);
    // true associate, false remove, none leave alone.
    std::optional<bool> selection() const;

Q_SIGNALS:
    void IsSelectedChanged();

private:
    QString m_description;
    QStringList m_extensions;
    Qt::CheckState m_selected;
};

} // namespace mervane::core
