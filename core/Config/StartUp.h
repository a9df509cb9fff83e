// Settings section "StartUp": what opens at start-up and the root folder of the last list.
// A plain record; the members are the JSON keys, in the order the file writes them. Null strings
// are read and written as null; readers take them as empty.
#pragma once

#include <QString>

#include <boost/describe/class.hpp>

namespace mervane::core {

struct StartUp
{
    bool OpenLastFile = false;
    bool OpenSpecificFile = false;
    QString OpenSpecificString = QStringLiteral("");
    QString LastFile = QStringLiteral("");
    QString StartUpDirectory = QStringLiteral("");
};

BOOST_DESCRIBE_STRUCT(StartUp, (), (OpenLastFile, OpenSpecificFile, OpenSpecificString, LastFile, StartUpDirectory))

} // namespace mervane::core
