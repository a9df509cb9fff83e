// What bounds one lossless optimisation: the token that stops it (the file is then left as it is)
// and the most working memory it may hold beside the file's own bytes. An optimiser checks the token
// inside its loops and refuses at once, before it allocates, what would pass the memory.
#pragma once

#include <QtGlobal>

#include <stop_token>

namespace mervane::core {

struct OptimizeControl
{
    // The largest picture's data (1 GiB, InputLimits::ImageMaxDecodedBytes) inflated once, with
    // room for the candidates that are compressed from it.
    static constexpr qint64 DefaultMemoryBudget = 2LL << 30;

    std::stop_token stop;
    qint64 memoryBudget = DefaultMemoryBudget;

    bool stopped() const { return stop.stop_requested(); }
};

} // namespace mervane::core
