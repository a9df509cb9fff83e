// One mimeapps.list file (the XDG rules for default programs): its [Default Applications] and
// [Added Associations] entries read and changed in place, everything else kept as it was, and the
// file written whole through a temporary file (nothing half-written).
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace mervane::platform {

class MimeAppsList
{
public:
    static constexpr const char* DefaultGroup = "Default Applications";
    static constexpr const char* AddedGroup = "Added Associations";

    // A missing file reads as empty.
    static MimeAppsList load(const QString& path);
    explicit MimeAppsList(QString text = QString());

    // The desktop ids listed for a MIME type in a group, in order.
    QStringList entries(const QString& group, const QString& mimeType) const;
    // Puts the id first for the MIME type: as the one default, and at the head of the added list.
    // Values are written by the Desktop Entry rules (DesktopEntryText); a type or id with a control
    // character changes nothing and gives false.
    bool setDefault(const QString& mimeType, const QString& desktopId);
    // Removes the id from both groups; keys left empty go. False (nothing changed) as above.
    bool remove(const QString& mimeType, const QString& desktopId);

    QString text() const { return m_lines.join(QLatin1Char('\n')) + QLatin1Char('\n'); }
    // Writes the file (its folder made when missing); false when it could not be written.
    bool save(const QString& path) const;

private:
    bool setEntries(const QString& group, const QString& mimeType, const QStringList& ids);
    // The line index of the key in the group; none when absent. groupEnd: where a new key goes.
    std::optional<qsizetype> find(const QString& group, const QString& key, qsizetype* groupEnd) const;

    QStringList m_lines;
};

} // namespace mervane::platform
