// Menu headers mark their access key with an underscore ("_File"); Qt marks it with an ampersand
// ("&File"). These turn one form into the other and give the text a menu row draws:
//
//     MenuItem { text: AccessText.toMnemonic("_Open") }     // "&Open", Alt+O / O in its menu
//
//  toMnemonic(text)   "_" before a character marks it; "__" is a literal underscore; a literal "&"
//                     becomes "&&"; a trailing lone "_" is kept as text
//  displayText(text)  the mnemonic text without its markers ("&&" shows one "&")
//  mnemonicIndex(text) where the marked character stands in displayText, -1 without one
#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace mervane::ui {

class AccessText : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit AccessText(QObject* parent = nullptr);

    static QString ToMnemonic(const QString& accessText);
    static QString DisplayText(const QString& mnemonicText);
    static int MnemonicIndex(const QString& mnemonicText);

    Q_INVOKABLE QString toMnemonic(const QString& accessText) const { return ToMnemonic(accessText); }
    Q_INVOKABLE QString displayText(const QString& mnemonicText) const { return DisplayText(mnemonicText); }
    Q_INVOKABLE int mnemonicIndex(const QString& mnemonicText) const { return MnemonicIndex(mnemonicText); }
};

} // namespace mervane::ui
