// The shared icon classes: small icons of menu items and buttons, each an entry of the icon set at a
// fixed size (height x width), filled or stroked in the main text colour.
//
//     IconPath { iconClass: IconClasses.CopyPath }             // 12 x 12
//     IconPath { iconClass: IconClasses.CopyPath; xl: true }   // 15 x 15
//
//   OpenPath 12.14 x 15, ClosePath 10 x 10, every other class 12 x 12.
#pragma once

#include <QObject>
#include <QSizeF>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace mervane::ui {

class IconClasses : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The size of the Xl class, which enlarges a path icon.
    Q_PROPERTY(double xlSize READ xlSize CONSTANT FINAL)

public:
    enum IconClass {
        NoIcon,
        OpenPath,
        CopyPath,
        DuplicatePath,
        PastePath,
        SavePath,
        PrintPath,
        ShowInFolderPath,
        ClosePath,
        OpenWithImage,
        SortFilesPath,
        RecentFilesPath,
        RecyclePath,
        SettingsPath,
        FlipPath,
        CropPath,
        ImageInfoPath,
        RotateLeftPath,
        RotateRightPath,
        RestorePath,
        FullscreenPath,
        MaximizeImage,
    };
    Q_ENUM(IconClass)

    explicit IconClasses(QObject* parent = nullptr);

    // The icon-set key of a class; empty for NoIcon or an unknown value.
    Q_INVOKABLE static QString key(int iconClass);
    // Width and height of a class; empty for NoIcon or an unknown value.
    Q_INVOKABLE static QSizeF size(int iconClass);
    static double xlSize() { return 15; }
};

} // namespace mervane::ui
