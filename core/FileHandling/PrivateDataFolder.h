// The program's own folder among the user's data ($XDG_DATA_HOME/Mervane, by default
// ~/.local/share/Mervane): files the program keeps for itself between runs (the picture it made for
// the wallpaper, the records of running batches). Made on first use for the user alone (mode 0700,
// the data folder itself too when the home has none yet). Any thread.
#pragma once

#include <QString>

namespace mervane::core {

class PrivateDataFolder
{
public:
    // The path of the sub-folder (the folder itself for an empty name), made when missing; empty when
    // it cannot be made.
    static QString path(const QString& subFolder = QString());
};

} // namespace mervane::core
