// One entry of a function text box's context menu as its menu shows it: the name of the action it
// runs, its header in the language in force when the menu was first opened, its icon (a key of the
// icon set, empty for none) and whether it needs a writable box.
#pragma once

#include <QObject>
#include <QString>

namespace mervane::ui {

struct TextBoxMenuEntry
{
    Q_GADGET
    Q_PROPERTY(QString actionName MEMBER actionName FINAL)
    Q_PROPERTY(QString header MEMBER header FINAL)
    Q_PROPERTY(QString iconKey MEMBER iconKey FINAL)
    Q_PROPERTY(bool needsWritable MEMBER needsWritable FINAL)

public:
    QString actionName;
    QString header;
    QString iconKey;
    bool needsWritable = false;

    friend bool operator==(const TextBoxMenuEntry&, const TextBoxMenuEntry&) = default;
};

} // namespace mervane::ui
