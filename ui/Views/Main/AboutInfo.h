// What the about view shows beside its fixed texts: the version line, the platform line, the
// program's licence and project page (settings of the build), and the libraries the program uses with
// their licences and pages (the view's links open only http and https addresses).
#pragma once

#include "ui/ViewModels/GadgetListModel.h"
#include "ui/Views/Main/AboutLibrary.h"

#include <QAbstractItemModel>
#include <QObject>
#include <QString>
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
    // A model of the libraries (roles name, license, url).
    Q_PROPERTY(QAbstractItemModel* libraries READ libraryModel CONSTANT FINAL)

public:
    explicit AboutInfo(QObject* parent = nullptr);

    // "版本 / Version " followed by the program's version.
    static QString versionText();
    static QString versionTextFor(const QString& version);
    // The system and processor, then "· 本地图片浏览器".
    static QString platformText();
    static QString licenseName();
    static QString projectUrl();
    static QList<AboutLibrary> libraries();
    QAbstractItemModel* libraryModel() { return &m_libraries; }

private:
    GadgetListModel<AboutLibrary> m_libraries;
};

} // namespace mervane::ui
