// A view model declared only with the property macros, for the macro's tests.
#pragma once

#include "core/Infrastructure/Property.h"

#include <QObject>
#include <QString>

namespace mervane::test {

class PropertyTestViewModel : public QObject
{
    Q_OBJECT
    MERVANE_PROPERTY(double, ScaleX, 1.0)
    MERVANE_PROPERTY(QString, Title)
    MERVANE_READONLY_PROPERTY(bool, IsLoading, true)

public:
    using QObject::QObject;
};

} // namespace mervane::test
