// The recent-files submenu of the context menu: its rows (pinned heading, pinned rows, separator,
// numbered rows) as a list model, and the actions of its header and rows. The rows follow the
// history live: every change of the store rebuilds them once the event loop is back.
//
// A row's click opens its path and asks the menu to close; the history records the load itself. A
// local path opens the file, folder or archive it names, or says it is missing; any other entry (a
// downloaded picture's link) is opened the way the command line does.
#pragma once

#include "core/FileHistory/FileHistoryMenuBuilder.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace mervane::ui {

class FileHistoryMenuController : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* viewModel READ viewModel WRITE setViewModel NOTIFY viewModelChanged FINAL)
    Q_PROPERTY(bool isSortingDescending READ isSortingDescending NOTIFY rowsRebuilt FINAL)
    Q_PROPERTY(QString historyFile READ historyFile NOTIFY rowsRebuilt FINAL)
    Q_PROPERTY(int count READ count NOTIFY rowsRebuilt FINAL)
    // Whether the program can open the history file with another program.
    Q_PROPERTY(bool canShowHistoryFile READ canShowHistoryFile NOTIFY rowsRebuilt FINAL)
    // The menu's texts in the language of the moment the rows were built.
    Q_PROPERTY(QString clearText READ clearText NOTIFY rowsRebuilt FINAL)
    Q_PROPERTY(QString historyFileText READ historyFileText NOTIFY rowsRebuilt FINAL)
    Q_PROPERTY(QString pinnedText READ pinnedText NOTIFY rowsRebuilt FINAL)
    Q_PROPERTY(QString pinText READ pinText NOTIFY rowsRebuilt FINAL)
    Q_PROPERTY(QString unpinText READ unpinText NOTIFY rowsRebuilt FINAL)

public:
    enum Role { KindRole = Qt::UserRole + 1, PathRole, NameRole, NumberRole, PinnedRole, ActiveRole };

    explicit FileHistoryMenuController(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    QObject* viewModel() const { return m_root; }
    void setViewModel(QObject* root);
    bool isSortingDescending() const { return m_sortingDescending; }
    QString historyFile() const { return m_historyFile; }
    int count() const { return int(m_rows.size()); }
    const QList<core::FileHistoryMenuRow>& rows() const { return m_rows; }
    QString clearText() const { return text("Clear"); }
    QString historyFileText() const { return text("OpenFileHistory"); }
    QString pinnedText() const { return text("Pinned"); }
    QString pinText() const { return text("Pin"); }
    QString unpinText() const { return text("Unpin"); }

    // Builds the rows again from the store (nothing while the history is switched off).
    Q_INVOKABLE void refresh();
    // Opens the row's path and asks the menu to close.
    Q_INVOKABLE void open(const QString& path);
    Q_INVOKABLE void setPinned(const QString& path, bool pinned);
    // Empties the history, pinned entries included.
    Q_INVOKABLE void clear();
    // Flips the display order of the numbered rows.
    Q_INVOKABLE void toggleSort();
    bool canShowHistoryFile() const;
    Q_INVOKABLE void showHistoryFile();

    // Replaces how a row's path is opened (tests).
    void setLoader(std::function<void(const QString&)> loader) { m_loader = std::move(loader); }

Q_SIGNALS:
    void viewModelChanged();
    void rowsRebuilt();
    void closeRequested();

private:
    void scheduleRefresh();
    QString text(const char* name) const;
    QString activePath() const;
    QObject* showHistoryFileCommand() const;

    QPointer<QObject> m_root;
    QList<core::FileHistoryMenuRow> m_rows;
    bool m_sortingDescending = false;
    QString m_historyFile;
    bool m_refreshPending = false;
    std::function<void(const QString&)> m_loader;
};

} // namespace mervane::ui
