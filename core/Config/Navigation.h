// Settings section "Navigation": preloading, folder watch, history and side buttons.
// A plain record; the members are the JSON keys, in the order the file writes them.
#pragma once

#include <boost/describe/class.hpp>

namespace mervane::core {

struct Navigation
{
    static constexpr int DefaultPositiveIterations = 6;
    static constexpr int DefaultNegativeIterations = 4;

    bool IsFileWatcherEnabled = true;
    int PositiveIterations = DefaultPositiveIterations;
    int NegativeIterations = DefaultNegativeIterations;
    bool IsNavigatingFileHistory = true;
    bool IsFileHistoryEnabled = true;
    bool IsNavigatingBetweenDirectories = false;
    bool IsNavigatingBackwardsWhenDeleting = true;
};

BOOST_DESCRIBE_STRUCT(Navigation, (),
    (IsFileWatcherEnabled, PositiveIterations, NegativeIterations, IsNavigatingFileHistory, IsFileHistoryEnabled,
        IsNavigatingBetweenDirectories, IsNavigatingBackwardsWhenDeleting))

} // namespace mervane::core
