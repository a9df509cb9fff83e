// A stand-in for the root view model for the menu tests: the branches the menu tables read, as
// dynamic properties, and commands that record what they were run with.
#pragma once

#include "core/Infrastructure/Command.h"

#include <QFileInfo>
#include <QObject>
#include <QStringList>
#include <QVariant>

namespace mervane::test {

// The branch objects are children of `root`, so they are destroyed with it. Commands made by
// `addCommand` capture `this` and write to `ran`, so the struct has to outlive any run of them.
struct FakeRoot
{
    QObject root;
    QObject* tools = new QObject(&root);
    QObject* orvixer = new QObject(&root);
    QObject* translation = new QObject(&root);
    QObject* globalSettings = new QObject(&root);
    QObject* mainWindow = new QObject(&root);
    QObject* navigation = new QObject(&root);
    QObject* gallery = new QObject(&root);
    QStringList ran; // "name:parameter" of every command run

    FakeRoot()
    {
        root.setProperty("Tools", QVariant::fromValue<QObject*>(tools));
        root.setProperty("Orvixer", QVariant::fromValue<QObject*>(orvixer));
        root.setProperty("Translation", QVariant::fromValue<QObject*>(translation));
        root.setProperty("GlobalSettings", QVariant::fromValue<QObject*>(globalSettings));
        root.setProperty("MainWindow", QVariant::fromValue<QObject*>(mainWindow));
        root.setProperty("Navigation", QVariant::fromValue<QObject*>(navigation));
        root.setProperty("Gallery", QVariant::fromValue<QObject*>(gallery));
        // A default QFileInfo gives the property its type from the start, before any `showFile`.
        orvixer->setProperty("FileInfo", QVariant::fromValue(QFileInfo()));
        // The "T:" prefix tells a translated text from its key: "Save" is shown as "T:Save", which
        // is what a test looks up.
        for (const char* text : { "Open", "Save", "Print", "SaveAs", "IsLooping", "NextImage", "Copy" })
            translation->setProperty(text, QStringLiteral("T:%1").arg(QLatin1String(text)));
    }

    // `name` is kept as a bare pointer inside the command, so it must outlive the command, as a
    // string literal does. With the name "Print", a run on "/pictures/a.jpg" appends
    // "Print:/pictures/a.jpg".
    void addCommand(QObject* owner, const char* property, const char* name)
    {
        auto* command
            = new core::Command(QString::fromLatin1(name), core::Command::sync([this, name](const QVariant& parameter) {
                  ran.append(QStringLiteral("%1:%2").arg(QLatin1String(name), parameter.toString()));
              }),
                owner);
        owner->setProperty(property, QVariant::fromValue(command));
    }

    // The path needs no file behind it, as the image is just a placeholder string. An empty path
    // sets an invalid QVariant, which removes the dynamic property, so `ImageSource` then reads as
    // unset.
    void showFile(const QString& path)
    {
        orvixer->setProperty("FileInfo", QVariant::fromValue(QFileInfo(path)));
        orvixer->setProperty("ImageSource", path.isEmpty() ? QVariant() : QVariant(QStringLiteral("image")));
    }
};

} // namespace mervane::test
