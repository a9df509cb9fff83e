// A number of files followed by its word, as the batch window's file list shows it: "1 file",
// "3 files", "3 个文件". The word for one file is the language's File text with its first letter
// made small (the translation view model's Files text); any other number takes the language's own
// Files text, its plural. A language without grammatical number (Chinese, Japanese, Korean...) has
// its counting form there ("个文件"), which it uses for one file too.
#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace mervane::ui {

class FileCountText : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // `singular` is the view's word for one file; binding to it makes the text follow a change of
    // language. The plural comes from the language record in force, the language from the settings.
    Q_INVOKABLE static QString text(int count, const QString& singular);

    // The same from given words; an empty plural falls back to the singular.
    static QString compose(qsizetype count, const QString& singular, const QString& plural, const QString& language);
};

} // namespace mervane::ui
