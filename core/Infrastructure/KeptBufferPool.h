// The store of a pool of memory blocks kept for reuse (the decoders' and the effects' picture
// buffers), behind one lock. It is never destroyed, so that a picture that goes during the program's
// exit (in another static, in a worker still ending) still finds it; the blocks it keeps are freed
// when the program ends, and one that comes back after that is freed rather than kept.
//
// Block is a struct with a `void* data` from malloc or aligned_alloc; the pool that uses the store
// decides what to keep under `mutex`.
#pragma once

#include <cstdlib>
#include <mutex>
#include <vector>

namespace mervane::core {

template <class Block> struct KeptBufferPool
{
    std::mutex mutex;
    std::vector<Block> kept;
    // Set when the program ends: nothing is kept any more.
    bool closed = false;

    void freeKept()
    {
        for (const Block& block : kept)
            std::free(block.data);
        kept.clear();
    }

    static KeptBufferPool& instance()
    {
        static KeptBufferPool* const pool = new KeptBufferPool;
        // Frees the kept blocks among the program's exit handlers; the store itself stays.
        static const ClosedAtExit closer { *pool };
        return *pool;
    }

private:
    struct ClosedAtExit
    {
        KeptBufferPool& pool;
        ~ClosedAtExit()
        {
            const std::scoped_lock lock(pool.mutex);
            pool.freeKept();
            pool.closed = true;
        }
    };
};

} // namespace mervane::core
