// Keeps the language record in force and reads language files on a worker.
#pragma once

#include "core/Localization/LanguageModel.h"

#include <QCoro/QCoroTask>
#include <QFileInfoList>
#include <QString>

#include <functional>
#include <memory>

namespace mervane::core {

// Holds the language record in force, chooses and reads language files and answers look-ups of one text.
// File reads run one after another on a worker thread; the rest of each operation resumes on the caller's
// thread (which needs an event loop, normally the GUI thread), so of two loads the later request wins.
class TranslationManager
{
public:
    TranslationManager() = delete;

    // The record in force; null until start-up installs an empty one. Replaced whole, atomically.
    static std::shared_ptr<const LanguageModel> Translation();

    // Start-up: installs an empty record (every text absent) so that look-ups and bindings work at once.
    static void InstallEmptyTranslation();

    // The key's text, or the key itself when no record is in force, the key is unknown or its text absent.
    // A null key while a record is in force is an argument error (std::invalid_argument).
    static QString GetTranslation(const QString& key);

    // The folder beside the executable + "Config/Languages/" (or the folder set by setLanguagesDirectory).
    static QString GetLanguagesDirectory();

    // "zh-CN" for a code whose first two characters are "zh" in any ASCII letter case, else "en".
    static QString NormalizeSupportedLanguage(const QString& code);

    // The entries directly inside the languages directory (files and folders) whose extension is ".json" in any
    // letter case, in the file system's order. Throws LanguagesDirectoryError when it cannot be listed.
    static QFileInfoList GetLanguages();

    // The first entry of GetLanguages whose name starts with the folded code (case-sensitive), else the path of
    // "en.json" in the languages directory, whether or not it exists. Throws LanguagesDirectoryError.
    static QString DetermineLanguageFilePath(const QString& foldedCode);

    // Folds the code, chooses the file, reads it into Translation and stores the folded code as the user
    // language. False (nothing changed) when the file is missing, no regular file (a FIFO or device is never
    // opened), larger than InputLimits::LanguageFileMaxBytes or no valid language file; the task ends with
    // LanguagesDirectoryError when the directory cannot be listed.
    static QCoro::Task<bool> LoadLanguage(QString code);

    // Folds the interface language of the system, stores it as the user language at once, then loads it.
    static QCoro::Task<> DetermineAndLoadLanguage();

    // Reads one file into Translation. Ends with LanguageFileError on any failure; Translation is then unchanged.
    static QCoro::Task<> LoadLanguageFromFileAsync(QString path);

    // Whether a language file is being read (a load asked for and not yet ended): a text asked for
    // now may be in another language, or absent, than once the load has ended.
    static bool IsLoading();
    // Start-up: a language file will be read soon; until a load has ended, IsLoading answers true
    // (the first folder listing can end before the language load has even been asked for).
    static void ExpectLanguage();

    // Where the folded code goes on a successful load (the settings' UIProperties.UserLanguage). Default: nowhere.
    static void setUserLanguageSink(std::function<void(const QString&)> sink);
    // Where the stored code is read from (UIProperties.UserLanguage). Default: the empty code.
    static void setUserLanguageSource(std::function<QString()> source);
    static QString userLanguage();

    // Reads language files from another folder; the empty path restores the folder beside the executable.
    static void setLanguagesDirectory(const QString& directory);

private:
    static void storeUserLanguage(const QString& code);
};

} // namespace mervane::core
