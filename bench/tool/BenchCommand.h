// The sub-command registry of mervane-bench.
//
// Each sub-command lives in its own file and registers itself with a static BenchCommandRegistrar:
//
//   static const BenchCommandRegistrar reg{"decode", "FILE", "decodes FILE", &runDecode};
//
// A command receives its own arguments (after the command name) and prints exactly one JSON line
// on standard output (use BenchJson). It returns the process exit code.
#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <map>

namespace mervane::bench {

using BenchFunction = std::function<int(const QStringList& args)>;

struct BenchCommand
{
    QString usage;
    QString description;
    BenchFunction run;
};

std::map<QString, BenchCommand>& benchCommands();

struct BenchCommandRegistrar
{
    BenchCommandRegistrar(const QString& name, const QString& usage, const QString& description, BenchFunction run);
};

// Prints one compact JSON object on its own line.
void printJsonLine(const QJsonObject& object);

// Prints {"command":name,"error":message} and returns 2.
int failWith(const QString& command, const QString& message);

// Runs fn runs times and returns the best wall time in milliseconds.
double bestOfMilliseconds(int runs, const std::function<void()>& fn);

} // namespace mervane::bench
