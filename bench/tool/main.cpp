// mervane-bench COMMAND [ARGS...]: times whole tasks of the viewer on real files.
// Every command prints one JSON line, so its figures can be set beside other tools' timings.
#include "BenchCommand.h"

#include "core-linux/HugePageAdvice.h"
#include "core-linux/LinuxFileStatus.h"
#include "core-linux/LinuxFileSync.h"
#include "core-linux/LinuxNewNameOperations.h"
#include "core-linux/LinuxUnnamedFiles.h"
#include "core/Imaging/MagickTemporaryFolder.h"

#include <QGuiApplication>

#include <cstdio>

using namespace mervane::bench;

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The environment the imaging library reads, while this is the only thread.
    mervane::core::MagickTemporaryFolder::prepareEnvironment();
    QGuiApplication app(argc, argv);
    // Decoders write into the same kind of buffers as in the viewer.
    mervane::platform::HugePageAdvice::install();
    // Saves cost what they cost in the viewer.
    mervane::platform::LinuxFileSync::install();
    mervane::platform::LinuxUnnamedFiles::install();
    mervane::platform::LinuxNewNameOperations::install();
    mervane::platform::LinuxFileStatus::install();
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty() || !benchCommands().contains(args.first())) {
        std::fprintf(stderr, "usage: mervane-bench COMMAND [ARGS...]\ncommands:\n");
        for (const auto& [name, command] : benchCommands())
            std::fprintf(stderr, "  %s %s\n      %s\n", qPrintable(name), qPrintable(command.usage),
                qPrintable(command.description));
        return args.isEmpty() ? 1 : 2;
    }
    const QString name = args.takeFirst();
    return benchCommands().at(name).run(args);
}
