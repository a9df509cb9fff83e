/*
 * Keeps the table of sub-commands and gives them shared output and timing. Static registrars fill
 * the table through benchCommands() during start-up. A command then times its work with
 * bestOfMilliseconds() and reports through printJsonLine(), which failWith() uses too.
 */
#include "BenchCommand.h"

#include <QJsonDocument>

#include <cstdio>
#include <limits>

namespace mervane::bench {

std::map<QString, BenchCommand>& benchCommands()
{
    // Local to the function, so the map is constructed on first use, whichever file's registrar
    // runs first.
    static std::map<QString, BenchCommand> commands;
    return commands;
}

BenchCommandRegistrar::BenchCommandRegistrar(
    const QString& name, const QString& usage, const QString& description, BenchFunction run)
{
    benchCommands()[name] = BenchCommand { usage, description, std::move(run) };
}

void printJsonLine(const QJsonObject& object)
{
    const QByteArray line = QJsonDocument(object).toJson(QJsonDocument::Compact);
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

int failWith(const QString& command, const QString& message)
{
    printJsonLine(QJsonObject { { QStringLiteral("command"), command }, { QStringLiteral("error"), message } });
    return 2;
}

double bestOfMilliseconds(int runs, const std::function<void()>& fn)
{
    // With runs below 1 the result stays infinite, so callers pass at least 1.
    double best = std::numeric_limits<double>::infinity();
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        fn();
        const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
        best = std::min(best, elapsed.count());
    }
    return best;
}

} // namespace mervane::bench
