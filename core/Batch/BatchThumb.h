// One thumbnail of a batch: its sub-folder of the output folder and at most one size rule (the first
// present of percentage, width, height decides).
#pragma once

#include <QString>

#include <optional>

namespace mervane::core {

struct BatchThumb
{
    QString SubFolder;
    std::optional<double> Percentage;
    std::optional<double> Width;
    std::optional<double> Height;

    bool operator==(const BatchThumb&) const = default;
};

} // namespace mervane::core
