// Entry point of the Qt Test program of a library: "PROGRAM tst_Name [Qt Test options]" runs the test
// of tst_Name.cpp with the given options, as its own program did.
#include "tests/support/QtTestGroup.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

std::map<std::string, mervane::test::QtTestMain>& qtTests()
{
    static std::map<std::string, mervane::test::QtTestMain> tests;
    return tests;
}

} // namespace

bool mervane::test::importStaticPlugin(const QStaticPlugin (*plugin)())
{
    static std::set<const QStaticPlugin (*)()> imported;
    if (imported.insert(plugin).second)
        qRegisterStaticPluginFunction(plugin());
    return true;
}

bool mervane::test::registerQtTest(const char* sourceFile, QtTestMain main)
{
    std::string name(sourceFile);
    if (const auto slash = name.find_last_of("/\\"); slash != std::string::npos)
        name.erase(0, slash + 1);
    if (const auto dot = name.find('.'); dot != std::string::npos)
        name.erase(dot);
    if (!qtTests().emplace(name, main).second) {
        std::fprintf(stderr, "two Qt Test files are named %s\n", name.c_str());
        std::abort();
    }
    return true;
}

int main(int argc, char* argv[])
{
    const auto found = argc >= 2 ? qtTests().find(argv[1]) : qtTests().end();
    if (found == qtTests().end()) {
        std::fprintf(stderr, "usage: %s TEST [Qt Test options]\ntests:\n", argv[0]);
        for (const auto& [name, main] : qtTests())
            std::fprintf(stderr, "  %s\n", name.c_str());
        return 2;
    }
    // The test sees the options only, with the program's name before them.
    std::vector<char*> arguments { argv[0] };
    arguments.insert(arguments.end(), argv + 2, argv + argc);
    arguments.push_back(nullptr);
    return found->second(argc - 1, arguments.data());
}
