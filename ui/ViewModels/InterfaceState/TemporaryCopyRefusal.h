// The refusal of a file command on one of the program's temporary copies (a picture of an archive,
// a download: core::TemporaryCopies): the command does nothing and the window's message overlay says
// why, each time. GUI thread.
#pragma once

#include <QString>

namespace mervane::ui {

class MainViewModel;

class TemporaryCopyRefusal
{
public:
    // True, after saying why in vm's message overlay (when there is a vm), when the file at path is
    // a temporary copy; false for a file of the user's.
    static bool refuses(MainViewModel* vm, const QString& path);
};

} // namespace mervane::ui
