/*
 * Holds the language choice and looks each text up afresh by key, so one signal covers a language
 * change.
 */
#include "ui/Views/PopUps/AnnotationEditorTexts.h"

#include "core/Annotation/AnnotationTexts.h"

namespace mervane::ui {

void AnnotationEditorTexts::setChinese(bool chinese)
{
    if (chinese == m_chinese)
        return;
    m_chinese = chinese;
    Q_EMIT chineseChanged();
}

QString AnnotationEditorTexts::text(const QString& key) const
{
    return core::AnnotationTexts::text(key, m_chinese);
}

} // namespace mervane::ui
