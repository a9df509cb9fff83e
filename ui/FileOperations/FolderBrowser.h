// What the program's save and open dialogs share (SaveDialogController, OpenDialogController): the
// window's host item, the folder shown (its path, its address for the folder list, whether it has a
// parent) and the name filters with the chosen one's patterns. GUI thread only.
#pragma once

#include "core/Infrastructure/Property.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace mervane::ui {

class FolderBrowser : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS

    // An item of the window this host serves.
    Q_PROPERTY(QQuickItem* host READ host WRITE setHost NOTIFY hostChanged FINAL)
    // The main window's host also serves requests that name no window.
    Q_PROPERTY(bool main MEMBER m_main NOTIFY mainChanged FINAL)
    MERVANE_READONLY_PROPERTY(QString, Folder)
    MERVANE_READONLY_PROPERTY(QUrl, FolderUrl)
    MERVANE_READONLY_PROPERTY(bool, CanGoUp, false)
    MERVANE_READONLY_PROPERTY(QStringList, NameFilters)
    MERVANE_READONLY_PROPERTY(int, FilterIndex, 0)
    // The chosen filter's patterns, for the folder list ("*" for every file).
    MERVANE_READONLY_PROPERTY(QStringList, FilterPatterns)

public:
    using QObject::QObject;

    QQuickItem* host() const { return m_host; }
    void setHost(QQuickItem* host);
    bool isMain() const { return m_main; }

    // A folder that is gone changes nothing.
    Q_INVOKABLE void enterFolder(const QString& path);
    Q_INVOKABLE void goUp();
    Q_INVOKABLE void selectFilter(int index);

Q_SIGNALS:
    void hostChanged();
    void mainChanged();

protected:
    // New filters, the first chosen ("*" without any).
    void setFilters(const QStringList& filters);
    // After another folder or filter was taken.
    virtual void browsingChanged() { }

private:
    QPointer<QQuickItem> m_host;
    bool m_main = false;
};

} // namespace mervane::ui
