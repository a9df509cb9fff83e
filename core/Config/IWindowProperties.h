// The placement of a tool window, shared by the four tool-window records.
//
// Top and Left are screen pixels of the top-left corner, Width and Height the laid-out size;
// each may be absent (std::nullopt, written as null). These five keys are always the first five
// of a tool-window file, in this order.
#pragma once

#include <boost/describe/class.hpp>

#include <optional>

namespace mervane::core {

struct IWindowProperties
{
    virtual ~IWindowProperties() = default;

    std::optional<int> Top;
    std::optional<int> Left;
    std::optional<double> Width;
    std::optional<double> Height;
    bool Maximized = false;
};

BOOST_DESCRIBE_STRUCT(IWindowProperties, (), (Top, Left, Width, Height, Maximized))

} // namespace mervane::core
