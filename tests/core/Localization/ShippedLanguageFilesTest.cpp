// The language files shipped beside the executable give a text for every key, and nothing else.
#include "LocalizationTestSupport.h"

#include "core/Localization/LanguageKey.h"
#include "core/Localization/LanguageSourceGenerationContext.h"

#include <QDir>
#include <QFile>

#include <boost/json.hpp>

#include <set>
#include <string>

using mervane::core::LanguageKey;
using mervane::core::LanguageSourceGenerationContext;
using mervane::core::TranslationManager;

namespace {

QString shippedLanguagesDirectory()
{
    return QDir::cleanPath(QStringLiteral(MERVANE_TEST_DATA_DIR "/../../data/Config/Languages")) + QLatin1Char('/');
}

class ShippedLanguageFile : public ::testing::TestWithParam<const char*>
{ };

TEST_P(ShippedLanguageFile, HoldsExactlyEveryKeyWithAText)
{
    QFile file(shippedLanguagesDirectory() + QString::fromLatin1(GetParam()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    const QByteArray bytes = file.readAll();
    ASSERT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));

    // Every member once, and only key names.
    boost::json::error_code ec;
    const boost::json::value doc = boost::json::parse(std::string_view(bytes.constData(), bytes.size()), ec);
    ASSERT_FALSE(ec) << ec.message();
    ASSERT_TRUE(doc.is_object());
    const auto& object = doc.as_object();
    std::set<std::string> names;
    for (const auto& member : object) {
        const std::string name(member.key());
        EXPECT_TRUE(names.insert(name).second) << "repeated " << name;
        EXPECT_TRUE(mervane::core::languageKeyFromName(std::string_view(name))) << "not a key: " << name;
    }
    EXPECT_EQ(object.size(), mervane::core::kLanguageKeyCount);

    const auto model = LanguageSourceGenerationContext::Default().readFile(bytes);
    for (std::size_t i = 0; i < mervane::core::kLanguageKeyCount; ++i) {
        const auto key = static_cast<LanguageKey>(i);
        const auto& text = model->text(key);
        ASSERT_TRUE(text.has_value()) << mervane::core::languageKeyName(key);
        EXPECT_FALSE(text->trimmed().isEmpty()) << mervane::core::languageKeyName(key);
        EXPECT_EQ(*text, text->trimmed()) << mervane::core::languageKeyName(key);
        EXPECT_FALSE(text->contains(QChar::ReplacementCharacter)) << mervane::core::languageKeyName(key);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, ShippedLanguageFile, ::testing::Values("en.json", "zh-CN.json"),
    [](const ::testing::TestParamInfo<const char*>& info) {
        return std::string(info.param).substr(0, 2) == "en" ? std::string("English") : std::string("Chinese");
    });

class ShippedLanguages : public mervane::test::LocalizationTest
{ };

TEST_F(ShippedLanguages, EachCodeLoadsItsFile)
{
    TranslationManager::setLanguagesDirectory(shippedLanguagesDirectory());
    ASSERT_TRUE(load(QStringLiteral("zh-TW")));
    EXPECT_EQ(storedLanguage, QStringLiteral("zh-CN"));
    const QString chinese = TranslationManager::GetTranslation(QStringLiteral("Settings"));
    ASSERT_TRUE(load(QStringLiteral("en-US")));
    EXPECT_EQ(storedLanguage, QStringLiteral("en"));
    EXPECT_EQ(TranslationManager::GetTranslation(QStringLiteral("Settings")), QStringLiteral("Settings"));
    EXPECT_NE(chinese, QStringLiteral("Settings"));
}

} // namespace
