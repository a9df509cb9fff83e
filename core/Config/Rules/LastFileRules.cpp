#include "core/Config/Rules/LastFileRules.h"

namespace mervane::core {
namespace {

bool isBlank(const QString& text)
{
    return text.trimmed().isEmpty();
}

} // namespace

QString LastFileRules::chooseAtClosing(const LastFileAtClosing& state, const WebAddressFinder& findWebAddress)
{
    std::optional<QString> chosen;
    if (state.CanNavigate) {
        if (state.ArchivePath && !state.ArchivePath->isEmpty())
            chosen = state.ArchivePath;
        else if (state.CurrentFilePath)
            chosen = state.CurrentFilePath;
        else
            chosen = state.NewestHistoryEntry;
    } else {
        if (!isBlank(state.Title) && findWebAddress)
            chosen = findWebAddress(state.Title);
        if (!chosen)
            chosen = state.NewestHistoryEntry;
    }
    // Text even when nothing was chosen: the settings file keeps "", never null.
    return chosen && !chosen->isNull() ? *chosen : QStringLiteral("");
}

bool LastFileRules::opensAtStartUp(bool openLastFile, const std::optional<QString>& lastFile)
{
    return openLastFile && lastFile && !isBlank(*lastFile);
}

std::optional<QString> LastFileRules::commandTarget(
    const std::optional<QString>& lastFile, const std::optional<QString>& newestHistoryEntry)
{
    if (lastFile && !lastFile->isEmpty())
        return lastFile;
    return newestHistoryEntry;
}

} // namespace mervane::core
