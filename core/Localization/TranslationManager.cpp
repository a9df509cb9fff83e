#include "core/Localization/TranslationManager.h"

#include "core/FileHandling/RegularFile.h"
#include "core/Infrastructure/Async.h"
#include "core/Infrastructure/InputLimits.h"
#include "core/Localization/LanguageErrors.h"
#include "core/Localization/LanguageSourceGenerationContext.h"
#include "core/Localization/RegionalFormat.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QLoggingCategory>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <atomic>
#include <stdexcept>

Q_LOGGING_CATEGORY(lcTranslation, "mervane.translation", QtWarningMsg)

namespace mervane::core {

namespace {

std::atomic<std::shared_ptr<const LanguageModel>> g_translation;
std::function<void(const QString&)> g_userLanguageSink;
std::function<QString()> g_userLanguageSource;
QString g_languagesDirectory; // empty: beside the executable

// The loads asked for and not yet ended.
std::atomic<int> g_loading { 0 };
// Start-up has said a language file will be read and no load has ended yet.
std::atomic<bool> g_expected { false };

// Counts one load for as long as it lives (its coroutine frame, whatever way it ends).
struct LoadingMark
{
    LoadingMark() { ++g_loading; }
    ~LoadingMark()
    {
        g_expected.store(false);
        --g_loading;
    }
    LoadingMark(const LoadingMark&) = delete;
    LoadingMark& operator=(const LoadingMark&) = delete;
};

// One reader thread: language files are read in the order the loads were asked for.
QThreadPool& readerPool()
{
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool;
        p->setMaxThreadCount(1);
        return p;
    }();
    return *pool;
}

// The outcome of reading one file on the reader thread; exceptions never cross the thread.
struct ReadOutcome
{
    std::shared_ptr<const LanguageModel> model;
    QString error;
};

ReadOutcome readLanguageFile(const QString& path)
{
    if (path.isEmpty())
        return { nullptr, QStringLiteral("no language file path given") };
    // Only a regular file, and at most LanguageFileMaxBytes of it: a FIFO would block the one
    // reader thread and an endless device would fill memory.
    QString error;
    const std::optional<QByteArray> bytes = RegularFile::readAll(path, InputLimits::LanguageFileMaxBytes, &error);
    if (!bytes)
        return { nullptr, error };
    try {
        return { LanguageSourceGenerationContext::Default().readFile(*bytes), QString() };
    } catch (const LanguageFileError& e) {
        return { nullptr, QStringLiteral("%1: %2").arg(path, QString::fromUtf8(e.what())) };
    }
}

// Choosing and reading in one job, so that a listing failure can be told apart from a read failure.
struct LoadOutcome
{
    QString listingError;
    ReadOutcome read;
};

bool isJsonExtension(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot >= 0 && QStringView(name).sliced(dot).compare(u".json", Qt::CaseInsensitive) == 0;
}

QFileInfoList listLanguages(const QString& languagesDirectory)
{
    const QString directory = QDir(languagesDirectory).absolutePath();
    const QFileInfo info(directory);
    if (!info.isDir())
        throw LanguagesDirectoryError("the languages directory does not exist: " + directory.toStdString());
    const QDir dir(directory);
    if (!info.isReadable() || !dir.isReadable())
        throw LanguagesDirectoryError("the languages directory cannot be read: " + directory.toStdString());
    QFileInfoList languages;
    const QFileInfoList entries = dir.entryInfoList(
        QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QFileInfo& entry : entries) {
        if (isJsonExtension(entry.fileName()))
            languages.append(entry);
    }
    return languages;
}

// A prefix test on the whole file name: under "en", an "en-GB.json" listed first is chosen.
QString chooseLanguageFile(const QString& foldedCode, const QString& languagesDirectory)
{
    for (const QFileInfo& entry : listLanguages(languagesDirectory)) {
        if (entry.fileName().startsWith(foldedCode, Qt::CaseSensitive))
            return entry.absoluteFilePath();
    }
    return languagesDirectory + QStringLiteral("en.json");
}

} // namespace

bool TranslationManager::IsLoading()
{
    return g_expected.load() || g_loading.load() > 0;
}

void TranslationManager::ExpectLanguage()
{
    g_expected.store(true);
}

std::shared_ptr<const LanguageModel> TranslationManager::Translation()
{
    return g_translation.load();
}

void TranslationManager::InstallEmptyTranslation()
{
    g_translation.store(std::make_shared<const LanguageModel>());
}

QString TranslationManager::GetTranslation(const QString& key)
{
    const auto record = g_translation.load();
    if (!record)
        return key;
    if (key.isNull())
        throw std::invalid_argument("GetTranslation needs a key");
    const auto languageKey = languageKeyFromName(QStringView(key));
    if (!languageKey)
        return key;
    const auto& text = record->text(*languageKey);
    return text ? *text : key;
}

QString TranslationManager::GetLanguagesDirectory()
{
    if (!g_languagesDirectory.isEmpty())
        return g_languagesDirectory;
    const QString base = QCoreApplication::applicationDirPath();
    const QString relative = QStringLiteral("Config/Languages/");
    if (base.isEmpty())
        return relative;
    // Beside the executable first; an installed program keeps them in its data folder.
    const QString installed = base + QStringLiteral("/../share/mervane/") + relative;
    if (!QFileInfo::exists(base + QLatin1Char('/') + relative) && QFileInfo(installed).isDir())
        return QDir::cleanPath(installed) + QLatin1Char('/');
    if (base.endsWith(QLatin1Char('/')) || base.endsWith(QLatin1Char('\\')))
        return base + relative;
    return base + QLatin1Char('/') + relative;
}

QString TranslationManager::NormalizeSupportedLanguage(const QString& code)
{
    if (code.size() >= 2 && QStringView(code).first(2).compare(u"zh", Qt::CaseInsensitive) == 0)
        return QStringLiteral("zh-CN");
    return QStringLiteral("en");
}

QFileInfoList TranslationManager::GetLanguages()
{
    return listLanguages(GetLanguagesDirectory());
}

QString TranslationManager::DetermineLanguageFilePath(const QString& foldedCode)
{
    return chooseLanguageFile(foldedCode, GetLanguagesDirectory());
}

QCoro::Task<bool> TranslationManager::LoadLanguage(QString code)
{
    const LoadingMark loading;
    const QString folded = NormalizeSupportedLanguage(code);
    const QString directory = GetLanguagesDirectory();
    // The future is a named local: GCC 12 mishandles temporaries inside a co_await expression.
    QFuture<LoadOutcome> job = QtConcurrent::run(&readerPool(), [folded, directory] {
        LoadOutcome result;
        QString path;
        try {
            path = chooseLanguageFile(folded, directory);
        } catch (const LanguagesDirectoryError& e) {
            result.listingError = QString::fromUtf8(e.what());
            return result;
        }
        result.read = readLanguageFile(path);
        return result;
    });
    auto jobDone = core::awaitFuture(std::move(job));
    const LoadOutcome outcome = co_await std::move(jobDone);
    if (!outcome.listingError.isEmpty())
        throw LanguagesDirectoryError(outcome.listingError.toStdString());
    if (!outcome.read.model) {
        qCDebug(lcTranslation) << "language not loaded:" << outcome.read.error;
        co_return false;
    }
    g_translation.store(outcome.read.model);
    storeUserLanguage(folded);
    co_return true;
}

QCoro::Task<> TranslationManager::DetermineAndLoadLanguage()
{
    // The default locale is the system's unless the program sets another one.
    const QStringList uiLanguages = QLocale().uiLanguages();
    const QString culture = uiLanguages.isEmpty() ? QLocale().name() : uiLanguages.first();
    const QString folded = NormalizeSupportedLanguage(culture);
    storeUserLanguage(folded);
    QCoro::Task<bool> load = LoadLanguage(folded);
    co_await load;
}

QCoro::Task<> TranslationManager::LoadLanguageFromFileAsync(QString path)
{
    const LoadingMark loading;
    QFuture<ReadOutcome> job = QtConcurrent::run(&readerPool(), [path] { return readLanguageFile(path); });
    auto jobDone = core::awaitFuture(std::move(job));
    const ReadOutcome outcome = co_await std::move(jobDone);
    if (!outcome.model)
        throw LanguageFileError(outcome.error.toStdString());
    g_translation.store(outcome.model);
}

void TranslationManager::setUserLanguageSink(std::function<void(const QString&)> sink)
{
    g_userLanguageSink = std::move(sink);
}

void TranslationManager::setUserLanguageSource(std::function<QString()> source)
{
    g_userLanguageSource = std::move(source);
}

QString TranslationManager::userLanguage()
{
    return g_userLanguageSource ? g_userLanguageSource() : QString();
}

void TranslationManager::setLanguagesDirectory(const QString& directory)
{
    if (directory.isEmpty() || directory.endsWith(QLatin1Char('/')))
        g_languagesDirectory = directory;
    else
        g_languagesDirectory = directory + QLatin1Char('/');
}

void TranslationManager::storeUserLanguage(const QString& code)
{
    RegionalFormat::setInterfaceLanguage(code);
    if (g_userLanguageSink)
        g_userLanguageSink(code);
}

} // namespace mervane::core
