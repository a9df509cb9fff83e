// Entry point: builds the application object and runs it.
#include "app/MervaneApplication.h"

#include "core/Imaging/MagickTemporaryFolder.h"
#include "core/Infrastructure/StartUpTrace.h"
#include "core/SingleInstance/StartArgument.h"

int main(int argc, char** argv)
{
    mervane::core::StartUpTrace::mark("main");
    // The environment the imaging library reads, while this is the only thread.
    mervane::core::MagickTemporaryFolder::prepareEnvironment();
    // A file named like one of Qt's options ("-reverse") is the argument: it is taken before Qt
    // reads the command line.
    const std::optional<mervane::core::StartArgument> path = mervane::core::StartArgument::takeExistingPath(argc, argv);
    mervane::app::MervaneApplication app(argc, argv, path);
    return app.run();
}
