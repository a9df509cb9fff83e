// The kinds of mark the annotation editor draws, and its selection tool. Stored as a 32-bit number;
// the editor's tool list shows them in this order, so a list index is a tool's number.
#pragma once

#include <cstdint>

namespace mervane::core {

enum class AnnotationTool : std::int32_t {
    Select = 0, // the selection tool; a record with this tool draws nothing
    Mosaic = 1, // over a region, or along a brush stroke when the record has points
    Text = 2,
    Rectangle = 3, // outline
    Ellipse = 4, // outline of the ellipse inscribed in the box
    Line = 5,
    Arrow = 6, // a line with a filled triangular head at its end point
};

} // namespace mervane::core
