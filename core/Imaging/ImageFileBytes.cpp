/*
 * Opens an image file, checks it and hands out its bytes. Both the constructor and readHead go
 * through openForReading, which runs requireRegularFile first. The constructor then limits the
 * size and leaves m_data pointing either at a mapping of m_file or at m_copy. The view wraps that
 * same pointer, so neither member may change while a view is in use.
 */
#include "core/Imaging/ImageFileBytes.h"

#include "core/FileHandling/RegularFile.h"

#include <algorithm>

#include <stdexcept>
#include <string>

namespace mervane::core {

namespace {

// Reads exactly size bytes from the start of the open file.
QByteArray readExactly(QFile& file, qint64 size)
{
    QByteArray bytes(static_cast<qsizetype>(size), Qt::Uninitialized);
    qint64 done = 0;
    // One read may return less than asked: with size 10 and a first read of 6, the next asks for 4
    // at offset 6.
    while (done < size) {
        const qint64 got = file.read(bytes.data() + done, size - done);
        if (got < 0)
            throw std::runtime_error("The file cannot be read: " + file.errorString().toStdString());
        if (got == 0)
            throw std::runtime_error("The file ended early.");
        done += got;
    }
    return bytes;
}

} // namespace

void ImageFileBytes::requireRegularFile(const QString& path)
{
    if (!RegularFile::isRegular(path))
        throw std::runtime_error("Not a regular file: " + QFile::encodeName(path).toStdString());
}

void ImageFileBytes::openForReading(QFile& file)
{
    requireRegularFile(file.fileName());
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("The file cannot be opened: " + file.errorString().toStdString());
    // Swapped for a special file between the look and the open: the opened file tells.
    if (file.isSequential()) {
        file.close();
        throw std::runtime_error("Not a regular file: " + QFile::encodeName(file.fileName()).toStdString());
    }
}

QByteArray ImageFileBytes::readHead(const QString& path, qint64 maxBytes)
{
    QFile file(path);
    openForReading(file);
    // An empty file gives an empty array here, not an exception as in the constructor.
    QByteArray head = file.read(std::min(maxBytes, file.size()));
    if (file.error() != QFileDevice::NoError)
        throw std::runtime_error("The file cannot be read: " + file.errorString().toStdString());
    return head;
}

QByteArray ImageFileBytes::readAll(const QString& path, qint64 maxBytes)
{
    // Access::Read is required here, since a successful mapping would leave m_copy empty.
    const ImageFileBytes bytes(path, maxBytes, Access::Read);
    return bytes.m_copy;
}

ImageFileBytes::ImageFileBytes(const QString& path, qint64 maxBytes, Access access)
    : m_file(path)
{
    openForReading(m_file);
    const qint64 size = m_file.size();
    if (size <= 0)
        throw std::runtime_error("Image file is empty.");
    if (size > maxBytes)
        throw std::runtime_error("The file is too large: " + std::to_string(size) + " bytes.");
    if (access == Access::Map)
        m_data = m_file.map(0, size);
    // Also reached when a mapping was asked for but failed, because map then returns null.
    if (m_data == nullptr) {
        m_copy = readExactly(m_file, size);
        m_data = reinterpret_cast<const uchar*>(m_copy.constData());
    }
    m_size = size;
}

QByteArray ImageFileBytes::view() const
{
    return QByteArray::fromRawData(reinterpret_cast<const char*>(m_data), static_cast<qsizetype>(m_size));
}

} // namespace mervane::core
