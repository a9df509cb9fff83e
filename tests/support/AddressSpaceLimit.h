// A cap on the address space a test's child process may still take, so that an allocation past it
// fails as it would on a machine short of memory. Only for the body of a death test (EXPECT_EXIT):
// the limit stays with the process.
#pragma once

#include <QFile>

#include <cstdlib>
#include <sys/resource.h>
#include <unistd.h>

namespace mervane::test {

// The address space in use now plus `bytes`; the child exits with 3 or 4 when it cannot be set.
inline void limitAddressSpaceGrowth(rlim_t bytes)
{
    QFile status(QStringLiteral("/proc/self/statm"));
    if (!status.open(QIODevice::ReadOnly))
        std::_Exit(3);
    const rlim_t pages = status.readAll().split(' ').value(0).toULongLong();
    const rlimit limit { pages * rlim_t(::sysconf(_SC_PAGESIZE)) + bytes, RLIM_INFINITY };
    if (::setrlimit(RLIMIT_AS, &limit) != 0)
        std::_Exit(4);
}

} // namespace mervane::test
