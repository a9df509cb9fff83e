// The one temporary location of the process for downloaded images.
//
// TempFilePath is empty when no location is in use; otherwise the private folder made by
// CreateTempDirectory or, once a download has finished, the downloaded file inside it. The value
// is shared between threads; each read sees a whole value.
#pragma once

#include <QString>

namespace mervane::core {

class TempFileHelper
{
public:
    static QString TempFilePath();
    static void setTempFilePath(const QString& path);

    // Makes a new private folder (mode 0700, a fresh random name that did not exist before) in
    // the user's temporary folder and stores its path in TempFilePath. True when it was made.
    static bool CreateTempDirectory();

    // Deletes the files directly inside the temporary folder and then the folder itself (not
    // recursively), or the temporary file and then its folder. Stops silently at the first
    // failure; TempFilePath keeps its value.
    static void DeleteTempFiles();
};

} // namespace mervane::core
