// What the about view shows beside its fixed texts: the version line, the platform line, the
// program's licence and project page (settings of the build), and the libraries the program uses with
// their licences and pages (the view's links open only http and https addresses).
#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace mervane::ui {

class AboutInfo : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString versionText READ versionText CONSTANT FINAL)
    Q_PROPERTY(QString platformText READ platformText CONSTANT FINAL)
    Q_PROPERTY(QString licenseName READ licenseName CONSTANT FINAL)
    Q_PROPERTY(QString projectUrl READ projectUrl CONSTANT FINAL)
    // Entries { name, license, url }.
    Q_PROPERTY(QVariantList libraries READ libraries CONSTANT FINAL)

public:
    using QObject::QObject;

    // "版本 / Version " followed by the program's version.
    static QString versionText();
    static QString versionTextFor(const QString& version);
    // The system and processor, then "· 本地图片浏览器".
    static QString platformText();
    static QString licenseName();
    static QString projectUrl();
    static QVariantList libraries();
};

} // namespace mervane::ui
