/*
 * Holds the parts of the text class that need more than a pick between two literals: the settings
 * lookup and the counted line.
 */
#include "ui/Views/UC/PopUps/ImageStitchTexts.h"

#include "core/Config/Rules/LanguageTag.h"
#include "core/Config/SettingsManager.h"

namespace mervane::ui {

ImageStitchTexts::ImageStitchTexts(bool chinese, QObject* parent)
    : QObject(parent)
    , m_chinese(chinese)
{ }

bool ImageStitchTexts::interfaceIsChinese()
{
    const auto& ui = core::SettingsManager::Settings().UIProperties;
    // Without UI properties the result is false, so the texts are English.
    return ui && core::isChineseLanguageTag(ui->UserLanguage);
}

QString ImageStitchTexts::count(int n) const
{
    // Chinese counts without a plural ("1 张图片" as "3 张图片"); English says "1 image".
    if (m_chinese)
        return QStringLiteral("已选择 %1 张图片；列表顺序就是最终拼接顺序。").arg(n);
    // Only exactly 1 is singular; 0 gives "0 images selected…".
    if (n == 1)
        return QStringLiteral("1 image selected. List order is the output order.");
    return QStringLiteral("%1 images selected. List order is the output order.").arg(n);
}

} // namespace mervane::ui
