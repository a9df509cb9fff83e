// A library named in the about view: its name, its licence and the web page of the licence.
#pragma once

#include <QObject>
#include <QString>

namespace mervane::ui {

struct AboutLibrary
{
    Q_GADGET
    Q_PROPERTY(QString name MEMBER name FINAL)
    Q_PROPERTY(QString license MEMBER license FINAL)
    Q_PROPERTY(QString url MEMBER url FINAL)

public:
    QString name;
    QString license;
    QString url;

    friend bool operator==(const AboutLibrary&, const AboutLibrary&) = default;
};

} // namespace mervane::ui
