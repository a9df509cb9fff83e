// The files a batch left in a folder, for the batch tests.
#pragma once

#include "tests/support/GifWriter.h"

#include <QDir>
#include <QDirIterator>
#include <QStringList>

namespace mervane::test {

// Every file below the folder, hidden ones included, relative to it and sorted.
inline QStringList batchFilesBelow(const QString& folder)
{
    QStringList names;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        names << QDir(folder).relativeFilePath(it.next());
    names.sort();
    return names;
}

// A GIF of 4 x 4 pixels whose `frames` frames are red and blue in turn, a tenth of a second each.
inline QByteArray batchAnimatedGif(int frames)
{
    GifLayout layout;
    layout.width = 4;
    layout.height = 4;
    layout.globalTable = { qRgb(255, 0, 0), qRgb(0, 0, 255) };
    for (int i = 0; i < frames; ++i) {
        GifFrameLayout frame;
        frame.width = 4;
        frame.height = 4;
        frame.delay = 10;
        frame.indexes = std::vector<int>(16, i % 2);
        frame.minimumCodeSize = 2;
        layout.frames.push_back(frame);
    }
    return writeGif(layout);
}

} // namespace mervane::test
