// The bytes of an image file, read by the program itself so that no decoding library ever opens a
// path on its own (ImageMagick reads "photo.png[0]" as the first page of "photo.png", and "%d" in
// a name as a frame number).
//
// Only regular files are opened: a FIFO blocks whoever opens it and a device can be endless, so
// the type is checked before the file is opened and again on the opened file, and nothing is read
// beyond the size the file had when it was opened.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace mervane::core {

class ImageFileBytes
{
public:
    enum class Access {
        // Read into memory owned by this object.
        Read,
        // Mapped where the system allows it (no copy), read otherwise.
        Map,
    };

    // The whole file. Throws std::runtime_error when the path leads to no regular file, the file
    // cannot be opened, is empty ("Image file is empty."), holds more than maxBytes or ends early.
    ImageFileBytes(const QString& path, qint64 maxBytes, Access access = Access::Read);
    ImageFileBytes(const ImageFileBytes&) = delete;
    ImageFileBytes& operator=(const ImageFileBytes&) = delete;

    const uchar* data() const { return m_data; }
    qint64 size() const { return m_size; }
    // The bytes without a copy; valid while this object lives.
    QByteArray view() const;

    // Throws std::runtime_error unless the path leads (through links) to a regular file.
    static void requireRegularFile(const QString& path);
    // Opens a regular file for reading, checked before and after opening; throws on failure.
    static void openForReading(QFile& file);
    // The first bytes of a regular file, at most maxBytes (fewer when the file is shorter).
    static QByteArray readHead(const QString& path, qint64 maxBytes);
    // The whole file as an array of its own; throws as the constructor does.
    static QByteArray readAll(const QString& path, qint64 maxBytes);

private:
    QFile m_file;
    QByteArray m_copy;
    const uchar* m_data = nullptr;
    qint64 m_size = 0;
};

} // namespace mervane::core
