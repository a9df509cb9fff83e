// The font of annotation texts: one installed font file with Latin and Chinese glyphs, used both by
// the editor's canvas and by the burn-in, so that a text looks the same on screen and in the file.
// scripts/install-deps.sh installs the first candidate.
#pragma once

#include <QString>
#include <QStringList>

namespace mervane::core {

class AnnotationFont
{
public:
    // The candidate files in order of preference.
    static QStringList candidates();
    // The first candidate that exists, or empty when none does (the imaging library's default font
    // is used then, which may lack Chinese glyphs).
    static QString filePath();
};

} // namespace mervane::core
