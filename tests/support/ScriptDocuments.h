// Small documents that ImageMagick would run as scripts or render as vectors, for the tests that
// show such input never reaches it.
#pragma once

#include <QByteArray>
#include <QString>

namespace mervane::test {

struct ScriptDocuments
{
    QByteArray mvg; // draws a red square
    QByteArray msl; // writes a file at the marker path when run
    QByteArray svg; // an empty 4 x 4 drawing
};

inline ScriptDocuments scriptDocuments(const QString& markerPath)
{
    return ScriptDocuments {
        "viewbox 0 0 4 4\nfill red\nrectangle 0 0 4 4\n",
        "<?xml version=\"1.0\"?><image><read filename=\"xc:red\"/><write filename=\"" + markerPath.toUtf8()
            + "\"/></image>",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"/>)",
    };
}

} // namespace mervane::test
