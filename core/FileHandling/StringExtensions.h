// Small text helpers shared by several areas.
#pragma once

#include <QStringView>

namespace mervane::core {

class StringExtensions
{
public:
    // The number written directly in front of the first "%" whose digits can be read ("Zoom 150%"
    // gives 150), else 0. Digits of scripts other than ASCII are found but do not read.
    static double GetPercentage(QStringView text);
};

} // namespace mervane::core
