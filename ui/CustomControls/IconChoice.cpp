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
    const auto drawnIcon = m_iconImage.isEmpty() ? nullptr : Icons::instance().find(m_iconImage);
    if (drawnIcon && !drawnIcon->isGeometry) {
        m_key = m_iconImage;
        m_drawn = true;
    } else {
        const bool known = !m_iconData.isEmpty() && Icons::instance().contains(m_iconData);
        m_key = known ? m_iconData : QString();
        m_drawn = false;
    }
    Q_EMIT changed();
}

} // namespace mervane::ui
