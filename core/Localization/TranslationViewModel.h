// The interface texts of the current language as bindable properties.
#pragma once

#include <QObject>
#include <QString>

#include <memory>

// A read-only bindable text: Q_PROPERTY, getter, change-only setter, change signal and storage.
#define MERVANE_TRANSLATION_PROPERTY(Name)                                                                             \
    Q_PROPERTY(QString Name READ Name NOTIFY Name##Changed FINAL)                                                      \
public:                                                                                                                \
    const QString& Name() const                                                                                        \
    {                                                                                                                  \
        return m_##Name;                                                                                               \
    }                                                                                                                  \
    void set##Name(const QString& text)                                                                                \
    {                                                                                                                  \
        assignText(&TranslationViewModel::m_##Name, &TranslationViewModel::Name##Changed, text);                       \
    }                                                                                                                  \
    Q_SIGNAL void Name##Changed();                                                                                     \
                                                                                                                       \
private:                                                                                                               \
    QString m_##Name;

namespace mervane::core {

class LanguageModel;

// The interface texts of the current language as bindable properties: 353 texts copied from the language record
// by UpdateLanguage, and 11 state labels that the language switching and the toggles write. A text is absent
// (a null string) until a record gives it; a property notifies only when its text really changes (an absent and
// an empty text differ). Every change happens and is announced on the thread that owns the object (the GUI
// thread): writes from other threads are posted there in order.
class TranslationViewModel : public QObject
{
    Q_OBJECT

    // The texts that the refresh copies from keys of the same or another name. moc reads an included file only
    // once per header, so this header must not include the key table anywhere else (hence no LanguageModel.h).
#define MERVANE_LANGUAGE_KEY(Key)
#define MERVANE_BOUND_LANGUAGE_KEY(Key, Property) MERVANE_TRANSLATION_PROPERTY(Property)
#include "core/Localization/LanguageKeys.def"
#undef MERVANE_LANGUAGE_KEY
#undef MERVANE_BOUND_LANGUAGE_KEY

    // Texts derived from the keys File and OpenFileDialog.
    MERVANE_TRANSLATION_PROPERTY(File)
    MERVANE_TRANSLATION_PROPERTY(Files)
    MERVANE_TRANSLATION_PROPERTY(SelectFile)

    // State labels: the refresh leaves them alone.
    MERVANE_TRANSLATION_PROPERTY(ToggleFileHistory)
    MERVANE_TRANSLATION_PROPERTY(IsCtrlToZoom)
    MERVANE_TRANSLATION_PROPERTY(IsFlipped)
    MERVANE_TRANSLATION_PROPERTY(IsLooping)
    MERVANE_TRANSLATION_PROPERTY(IsScrolling)
    MERVANE_TRANSLATION_PROPERTY(IsShowingBottomGallery)
    MERVANE_TRANSLATION_PROPERTY(IsShowingBottomToolbar)
    MERVANE_TRANSLATION_PROPERTY(IsShowingFadingUIButtons)
    MERVANE_TRANSLATION_PROPERTY(IsShowingHoverNavigationBar)
    MERVANE_TRANSLATION_PROPERTY(IsShowingUI)
    MERVANE_TRANSLATION_PROPERTY(IsUsingTouchpad)

public:
    explicit TranslationViewModel(QObject* parent = nullptr);

    // Copies the texts of the record in force (taken once) into the 353 text properties.
    void UpdateLanguage();

    // The same from a given record; a null record counts as one with every text absent.
    void updateFrom(std::shared_ptr<const LanguageModel> record);

    // The File text with its first character in upper case (for File) or lower case (for Files), by the case
    // rules of the user's locale. An absent text stays absent, an empty one empty.
    static QString withFirstCharacterUpper(const QString& text);
    static QString withFirstCharacterLower(const QString& text);

Q_SIGNALS:
    // After every refresh (a language put into effect): texts that views read from the record
    // itself, not through a property, are read again.
    void LanguageApplied();

private:
    using TextMember = QString TranslationViewModel::*;
    using ChangeSignal = void (TranslationViewModel::*)();

    void assignText(TextMember member, ChangeSignal changed, const QString& text);
    void applyRecord(const LanguageModel* record);
};

} // namespace mervane::core

#undef MERVANE_TRANSLATION_PROPERTY
