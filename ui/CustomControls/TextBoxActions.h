// The context menu of a function text box: five entries (select all, cut, copy, paste, clear), built
// at the menu's first opening with the headers of the language in force then. Cut, paste and clear
// are disabled while the box is read only; select all and copy never are. No entry looks at the
// selection or the clipboard.
//
// load() builds the entries once the palette answers "MainTextColor" (the icons' colour) and returns
// whether they exist; an icon missing from the icon set leaves its entry without an icon.
// entries: a model of TextBoxMenuEntry rows (roles actionName, header, iconKey, needsWritable); iconColor:
// the icons' colour.
#pragma once

#include "ui/CustomControls/TextBoxMenuEntry.h"
#include "ui/ViewModels/GadgetListModel.h"

#include <QAbstractItemModel>
#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace mervane::ui {

class TextBoxActions : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loaded READ loaded NOTIFY loadedChanged FINAL)
    Q_PROPERTY(QAbstractItemModel* entries READ entries CONSTANT FINAL)
    Q_PROPERTY(QColor iconColor READ iconColor NOTIFY loadedChanged FINAL)

public:
    struct Entry
    {
        QString action; // "selectAll", "cut", "copy", "paste", "clear"
        QString translationKey;
        QString icon;
        bool needsWritable = false;
    };

    explicit TextBoxActions(QObject* parent = nullptr);

    static const QList<Entry>& table();
    static bool isEnabled(const Entry& entry, bool readOnly);

    bool loaded() const { return m_loaded; }
    QAbstractItemModel* entries() { return &m_entries; }
    QColor iconColor() const { return m_iconColor; }

    Q_INVOKABLE bool load();

Q_SIGNALS:
    void loadedChanged();

private:
    bool m_loaded = false;
    GadgetListModel<TextBoxMenuEntry> m_entries;
    QColor m_iconColor;
};

} // namespace mervane::ui
