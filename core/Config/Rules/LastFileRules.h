// The StartUp.LastFile setting: what the closing stores, whether a start without a file argument
// reopens it, and what the command OpenLastFile opens.
#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace mervane::core {

struct LastFileAtClosing
{
    // NavigationManager.CanNavigate of the main view model.
    bool CanNavigate = false;
    // The archive being browsed; absent when none is open.
    std::optional<QString> ArchivePath;
    // Full path of the file on screen; absent when there is no file information at all.
    std::optional<QString> CurrentFilePath;
    // The current window title.
    QString Title;
    // The newest entry of the recent-files list; absent when the list is empty.
    std::optional<QString> NewestHistoryEntry;
};

// Finds the first web address in a text; std::nullopt when there is none.
using WebAddressFinder = std::function<std::optional<QString>(const QString& text)>;

class LastFileRules
{
public:
    // What the closing stores in LastFile:
    //  - CanNavigate: the archive's path when one is open and not empty; else the file on screen; else
    //    (no file information) the newest recent-files entry;
    //  - otherwise: the first web address in the title; when there is none, or the title is empty or
    //    white space, the newest recent-files entry;
    //  - an absent result becomes "".
    static QString chooseAtClosing(const LastFileAtClosing& state, const WebAddressFinder& findWebAddress);

    // At a start without a file argument: true opens LastFile; false (OpenLastFile off, or LastFile
    // null, empty or white space) shows the start screen.
    static bool opensAtStartUp(bool openLastFile, const std::optional<QString>& lastFile);

    // The command OpenLastFile: LastFile when neither null nor empty (white space counts as present),
    // else the newest recent-files entry; std::nullopt means "show the start screen".
    static std::optional<QString> commandTarget(
        const std::optional<QString>& lastFile, const std::optional<QString>& newestHistoryEntry);
};

} // namespace mervane::core
