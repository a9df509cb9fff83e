/*
 * Stores a margin and signals only when its value differs from the old.
 */
#include "Thickness.h"

namespace mervane::ui {

Thickness::Thickness(QObject* parent)
    : QObject(parent)
{ }

void Thickness::assign(double& member, double value)
{
    if (member == value)
        return;
    member = value;
    Q_EMIT changed();
}

} // namespace mervane::ui
