// A menu built from one of the menu tables (MenuTables) against the root view model: one
// MenuEntryItem per row, with its command, text, key text, check state and the rules that show and
// enable it. A row whose command the program does not have is never shown; a row whose command
// preview mode refuses is disabled. A separator shows only between two shown entries, never twice in
// a row nor at either end.
//
// The view calls opened() each time the menu opens: the file shown at that moment is the file every
// entry of this opening acts on, even when another image is shown before the entry is chosen.
#pragma once

#include "ui/Views/UC/Menus/MenuEntry.h"
#include "ui/Views/UC/Menus/MenuEntryItem.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QtQml/qqmllist.h>
#include <QtQml/qqmlregistration.h>

namespace mervane::core {
class Command;
}

namespace mervane::ui {

class CommandMenuModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* viewModel READ root WRITE setRoot NOTIFY entriesChanged FINAL)
    Q_PROPERTY(QString table READ table WRITE setTable NOTIFY entriesChanged FINAL)
    // The rows as a typed, read-only list: views read each entry's members without a cast.
    Q_PROPERTY(QQmlListProperty<mervane::ui::MenuEntryItem> entries READ entryList NOTIFY entriesChanged FINAL)
    Q_PROPERTY(QString openedPath READ openedPath NOTIFY openedPathChanged FINAL)
    Q_PROPERTY(bool anyShown READ anyShown NOTIFY refreshed FINAL)

public:
    explicit CommandMenuModel(QObject* parent = nullptr);

    QObject* root() const { return m_root; }
    void setRoot(QObject* root);
    QString table() const { return m_table; }
    void setTable(const QString& table);
    QList<MenuEntryItem*> entries() const { return m_items; }
    QQmlListProperty<MenuEntryItem> entryList();
    QString openedPath() const { return m_openedPath; }
    bool anyShown() const;

    // Keeps the file shown now for the entries of this opening and reads every entry's state.
    Q_INVOKABLE void opened();
    // Reads every entry's state again (after an entry ran while the menu stays open).
    Q_INVOKABLE void refresh();
    // The entry a card places under `name` (MenuEntry::name, else its header); null for none.
    Q_INVOKABLE mervane::ui::MenuEntryItem* entry(const QString& name) const;

    // The value at a dotted property path from the root; invalid when a step is missing.
    QVariant valueAt(const QString& path) const;
    // Runs an entry's action: its command, or the tool window it opens. An entry that waits for the
    // pop-up's closing animation runs when the view says it has closed (closingFinished).
    void run(const MenuEntryItem& item);
    Q_INVOKABLE void closingFinished();

Q_SIGNALS:
    void entriesChanged();
    void openedPathChanged();
    void refreshed();
    // An entry that closes the menu ran.
    void closeRequested();

private:
    void rebuild();
    // A submenu acts on the file its parent menu kept.
    void openedFrom(const QString& path);
    void refreshItem(MenuEntryItem& item) const;
    void placeSeparators();
    // A translation text by its name, or `key` itself when it is literal.
    QString textOf(const QString& key, bool literal) const;
    // Fixed two-language entries show their Chinese text.
    static bool chineseInterface();
    bool flag(const QString& path) const;
    bool hasImage() const;
    bool previewMode() const;
    QString currentPath() const;
    QObject* windowViewModel() const;

    QPointer<QObject> m_root;
    QString m_table;
    QList<MenuEntryItem*> m_items;
    QString m_openedPath;
    bool m_hasOpened = false;
    // Opened before it had its view model (a menu made as it opens): done once it has it.
    bool m_openedPending = false;
    QPointer<core::Command> m_afterClosing;
    QVariant m_afterClosingParameter;
};

} // namespace mervane::ui
