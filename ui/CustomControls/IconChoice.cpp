/*
 * Each setter stores its key and calls choose(), which looks the keys up in the icon set afresh
 * and announces the result.
 */
#include "IconChoice.h"

#include "ui/OrvixTheme/Icons/Icons.h"

namespace mervane::ui {

IconChoice::IconChoice(QObject* parent)
    : QObject(parent)
{ }

void IconChoice::setIconImage(const QString& key)
{
    if (key == m_iconImage)
        return;
    m_iconImage = key;
    choose();
}

void IconChoice::setIconData(const QString& key)
{
    if (key == m_iconData)
        return;
    m_iconData = key;
    choose();
}

void IconChoice::choose()
{
    Icons& icons = Icons::instance();
    if (!m_iconImage.isEmpty() && icons.find(m_iconImage, IconKind::Drawn)) {
        m_key = m_iconImage;
        m_drawn = true;
    } else {
        const bool geometry = !m_iconData.isEmpty() && icons.find(m_iconData, IconKind::Geometry);
        m_key = geometry ? m_iconData : QString();
        m_drawn = false;
    }
    // Sent for each new key, even if the shown icon stays the same, since this signal also covers
    // iconImage and iconData.
    Q_EMIT changed();
}

} // namespace mervane::ui
