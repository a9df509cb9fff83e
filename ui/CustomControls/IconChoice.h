// Which icon a button or path icon shows: a drawn icon of the icon set when `iconImage` names one,
// otherwise the path geometry `iconData` names, otherwise none. Each slot takes only its kind: a
// geometry's key in `iconImage`, a drawn icon's in `iconData` or a key the set lacks count as no key,
// and the control shows its style's default (nothing, or the other slot's icon), never an icon it
// showed before. `key` is then the entry to show (a VectorIcon's `icon`) and `drawn` tells the two
// routes apart, as they colour the icon differently. A key given to both slots shows that entry,
// whichever its kind.
#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace mervane::ui {

class IconChoice : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString iconImage READ iconImage WRITE setIconImage NOTIFY changed FINAL)
    Q_PROPERTY(QString iconData READ iconData WRITE setIconData NOTIFY changed FINAL)
    Q_PROPERTY(QString key READ key NOTIFY changed FINAL)
    Q_PROPERTY(bool drawn READ drawn NOTIFY changed FINAL)
    Q_PROPERTY(bool present READ present NOTIFY changed FINAL)

public:
    explicit IconChoice(QObject* parent = nullptr);

    QString iconImage() const { return m_iconImage; }
    void setIconImage(const QString& key);
    QString iconData() const { return m_iconData; }
    void setIconData(const QString& key);

    QString key() const { return m_key; }
    bool drawn() const { return m_drawn; }
    bool present() const { return !m_key.isEmpty(); }

Q_SIGNALS:
    void changed();

private:
    void choose();

    QString m_iconImage;
    QString m_iconData;
    QString m_key;
    bool m_drawn = false;
};

} // namespace mervane::ui
