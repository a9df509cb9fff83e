// The translation view model: its properties, the refresh with its name exceptions, and change notification.
#include "core/Localization/TranslationViewModel.h"
#include "core/Localization/LanguageSourceGenerationContext.h"

#include <QCoreApplication>
#include <QLocale>
#include <QMetaProperty>
#include <QSignalSpy>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

using mervane::core::LanguageModel;
using mervane::core::LanguageSourceGenerationContext;
using mervane::core::TranslationViewModel;

namespace {

std::shared_ptr<const LanguageModel> languageRecord(const char* json)
{
    return LanguageSourceGenerationContext::Default().readText(QString::fromUtf8(json));
}

QString text(const TranslationViewModel& vm, const char* property)
{
    const QVariant v = vm.property(property);
    EXPECT_TRUE(v.isValid()) << property;
    return v.toString();
}

// One spy per change signal, to count every notification of the view model.
class AllSpies
{
public:
    explicit AllSpies(TranslationViewModel& vm)
    {
        const QMetaObject* mo = vm.metaObject();
        for (int i = mo->propertyOffset(); i < mo->propertyCount(); ++i)
            m_spies.push_back(std::make_unique<QSignalSpy>(&vm, mo->property(i).notifySignal()));
    }
    int total() const
    {
        int n = 0;
        for (const auto& spy : m_spies)
            n += static_cast<int>(spy->count());
        return n;
    }

private:
    std::vector<std::unique_ptr<QSignalSpy>> m_spies;
};

const char* const kStateLabels[] = { "ToggleFileHistory", "IsCtrlToZoom", "IsFlipped", "IsLooping", "IsScrolling",
    "IsShowingBottomGallery", "IsShowingBottomToolbar", "IsShowingFadingUIButtons", "IsShowingHoverNavigationBar",
    "IsShowingUI", "IsUsingTouchpad" };

TEST(TranslationViewModel, HasEveryBindableTextStartingAbsent)
{
    TranslationViewModel vm;
    const QMetaObject* mo = vm.metaObject();
    EXPECT_EQ(mo->propertyCount() - mo->propertyOffset(), 364);
    for (int i = mo->propertyOffset(); i < mo->propertyCount(); ++i) {
        const QMetaProperty p = mo->property(i);
        EXPECT_TRUE(p.hasNotifySignal()) << p.name();
        EXPECT_FALSE(p.isWritable()) << p.name();
        EXPECT_EQ(p.metaType(), QMetaType::fromType<QString>()) << p.name();
        EXPECT_TRUE(p.read(&vm).toString().isNull()) << p.name();
    }
    for (const char* name : { "AboutWindow", "Fnumber", "Paste", "ReadAbleAspectRatio", "SelectFile", "File", "Files",
             "_1Star", "ZoomOut", "ShowConfirmationDialogWhenPermanentlyDeletingFile" })
        EXPECT_GE(mo->indexOfProperty(name), 0) << name;
    // Keys that feed no property are not properties.
    for (const char* name : { "InfoWindow", "FNumber", "FilePaste", "AspectRatio", "ActionProgram", "Loading",
             "UnexpectedError", "InfoWindowTitle" })
        EXPECT_LT(mo->indexOfProperty(name), 0) << name;
}

TEST(TranslationViewModel, RefreshAppliesTheNameExceptions)
{
    TranslationViewModel vm;
    vm.updateFrom(languageRecord(R"({"About":"About","InfoWindow":"Info","FNumber":"F-number","FilePaste":"Paste it",
        "AspectRatio":"Aspect","OpenFileDialog":"Open a file","File":"file","Files":"KEY FILES","Vignette":"V",
        "Apply":""})"));
    const struct
    {
        const char* property;
        const char* expected;
    } cases[] = {
        { "About", "About" },
        { "AboutWindow", "Info" },
        { "Fnumber", "F-number" },
        { "Paste", "Paste it" },
        { "ReadAbleAspectRatio", "Aspect" },
        { "SelectFile", "Open a file" },
        { "OpenFileDialog", "Open a file" },
        { "File", "File" },
        { "Files", "file" },
        { "Vignette", "V" },
        { "Apply", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(text(vm, c.property), QString::fromUtf8(c.expected)) << c.property;
    EXPECT_FALSE(vm.Apply().isNull()); // present but empty
    EXPECT_TRUE(vm.Cancel().isNull()); // absent
}

TEST(TranslationViewModel, NotifiesOnlyOnChange)
{
    TranslationViewModel vm;
    AllSpies spies(vm);
    QSignalSpy about(&vm, &TranslationViewModel::AboutChanged);
    const auto first = languageRecord(R"({"About":"About","Apply":"Apply","File":"File"})");
    vm.updateFrom(first);
    EXPECT_EQ(about.count(), 1);
    EXPECT_EQ(spies.total(), 4); // About, Apply, File, Files
    vm.updateFrom(first);
    vm.updateFrom(languageRecord(R"({"About":"About","Apply":"Apply","File":"File"})"));
    EXPECT_EQ(spies.total(), 4);

    // A language that lacks a key makes that property absent again; absent and empty differ.
    vm.updateFrom(languageRecord(R"({"About":"About","Apply":""})"));
    EXPECT_EQ(spies.total(), 7); // Apply, File, Files
    EXPECT_TRUE(vm.File().isNull());
    vm.updateFrom(languageRecord(R"({"About":"About"})"));
    EXPECT_EQ(spies.total(), 8); // Apply
    EXPECT_TRUE(vm.Apply().isNull());
    vm.updateFrom(nullptr);
    EXPECT_EQ(about.count(), 2);
    EXPECT_TRUE(vm.About().isNull());
}

TEST(TranslationViewModel, RefreshLeavesStateLabelsAlone)
{
    TranslationViewModel vm;
    vm.setIsFlipped(QStringLiteral("label"));
    vm.setToggleFileHistory(QStringLiteral("history"));
    AllSpies spies(vm);
    vm.updateFrom(languageRecord(R"({"Flip":"Flip","Unflip":"Unflip","HideUI":"Hide","FileHistoryEnabled":"on"})"));
    EXPECT_EQ(vm.IsFlipped(), QStringLiteral("label"));
    EXPECT_EQ(vm.ToggleFileHistory(), QStringLiteral("history"));
    for (const char* name : kStateLabels) {
        if (qstrcmp(name, "IsFlipped") != 0 && qstrcmp(name, "ToggleFileHistory") != 0) {
            EXPECT_TRUE(text(vm, name).isNull()) << name;
        }
    }
    EXPECT_EQ(spies.total(), 3); // Flip, Unflip, HideUI
}

TEST(TranslationViewModel, FileAndFilesCasing)
{
    const struct
    {
        QString file;
        QString upper;
        QString lower;
    } cases[] = {
        { QStringLiteral("file"), QStringLiteral("File"), QStringLiteral("file") },
        { QStringLiteral("File"), QStringLiteral("File"), QStringLiteral("file") },
        { QStringLiteral("f"), QStringLiteral("F"), QStringLiteral("f") },
        { QStringLiteral("F"), QStringLiteral("F"), QStringLiteral("f") },
        { QStringLiteral("3 files"), QStringLiteral("3 files"), QStringLiteral("3 files") },
        { QStringLiteral("#tag"), QStringLiteral("#tag"), QStringLiteral("#tag") },
        { QStringLiteral("\u6587\u4EF6"), QStringLiteral("\u6587\u4EF6"), QStringLiteral("\u6587\u4EF6") },
        { QStringLiteral("\u00E9t\u00E9"), QStringLiteral("\u00C9t\u00E9"), QStringLiteral("\u00E9t\u00E9") },
        { QStringLiteral(""), QStringLiteral(""), QStringLiteral("") },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TranslationViewModel::withFirstCharacterUpper(c.file), c.upper) << c.file.toStdString();
        EXPECT_EQ(TranslationViewModel::withFirstCharacterLower(c.file), c.lower) << c.file.toStdString();
    }
    EXPECT_TRUE(TranslationViewModel::withFirstCharacterUpper(QString()).isNull());

    // An empty or absent File text still lets the refresh set every other property.
    TranslationViewModel vm;
    vm.updateFrom(languageRecord(R"({"File":"","About":"About"})"));
    EXPECT_EQ(vm.File(), QString());
    EXPECT_FALSE(vm.File().isNull());
    EXPECT_EQ(vm.About(), QStringLiteral("About"));
}

TEST(TranslationViewModel, FileCasingFollowsTheUserLocale)
{
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    const QString upper = TranslationViewModel::withFirstCharacterUpper(QStringLiteral("i\u00E7erik"));
    QLocale::setDefault(previous);
    EXPECT_EQ(upper, QStringLiteral("\u0130\u00E7erik"));
}

TEST(TranslationViewModel, ChangesFromAWorkerArriveOnTheGuiThread)
{
    TranslationViewModel vm;
    QThread* seenOn = nullptr;
    int changes = 0;
    QObject::connect(&vm, &TranslationViewModel::AboutChanged, &vm, [&] {
        seenOn = QThread::currentThread();
        ++changes;
    });
    QObject::connect(&vm, &TranslationViewModel::IsFlippedChanged, &vm, [&] { ++changes; });
    const auto r = languageRecord(R"({"About":"About"})");
    // A thread of its own: a pool task that has not started when it is waited for runs on the
    // waiting thread, which happens whenever earlier work still fills the pool.
    std::thread worker([&vm, r] {
        vm.updateFrom(r);
        vm.setIsFlipped(QStringLiteral("Flip"));
    });
    worker.join();
    EXPECT_TRUE(vm.About().isNull()); // not yet applied: it waits for the GUI thread
    QCoreApplication::processEvents();
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(seenOn, QThread::currentThread());
    EXPECT_EQ(vm.About(), QStringLiteral("About"));
    EXPECT_EQ(vm.IsFlipped(), QStringLiteral("Flip"));
}

} // namespace
