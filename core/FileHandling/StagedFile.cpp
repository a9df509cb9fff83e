#include "core/FileHandling/StagedFile.h"

#include "core/FileHandling/FileSync.h"
#include "core/FileHandling/FilesLog.h"
#include "core/FileHandling/ReplaceFile.h"
#include "core/FileHandling/TemporaryFileName.h"
#include "core/FileHandling/UnnamedFiles.h"
#include "core/FileHandling/WriteFailure.h"

#include <QFileInfo>

#include <mutex>

namespace mervane::core {

namespace {

std::mutex hookMutex;
std::function<void(const QString&)> beforeCommitHook;

} // namespace

void StagedFile::setBeforeCommitHook(std::function<void(const QString& destination)> hook)
{
    std::lock_guard lock(hookMutex);
    beforeCommitHook = std::move(hook);
}

void StagedFile::runBeforeCommitHook() const
{
    std::function<void(const QString&)> hook;
    {
        std::lock_guard lock(hookMutex);
        hook = beforeCommitHook;
    }
    if (hook)
        hook(m_destination);
}

StagedFile::StagedFile(QString absoluteDestination)
    : m_destination(std::move(absoluteDestination))
{ }

StagedFile::~StagedFile()
{
    m_file.close();
    // A failure to delete is ignored: the record keeps listing nothing for it once the claim goes,
    // and an unlisted temporary goes with a later save of the destination.
    if (m_named && !m_committed)
        QFile::remove(m_temporary);
}

bool StagedFile::write(const QByteArray& bytes)
{
    if (m_file.isOpen())
        return false;
    const int descriptor = UnnamedFiles::open(QFileInfo(m_destination).absolutePath());
    if (descriptor >= 0 && m_file.open(descriptor, QIODevice::ReadWrite, QFileDevice::AutoCloseHandle)) {
        m_unnamed = true;
    } else {
        m_temporary = TemporaryFileName::pathFor(m_destination);
        // Listed before it exists: no kill can leave it unlisted.
        m_claim = std::make_unique<StagedFileRecords::Claim>(m_temporary);
        m_file.setFileName(m_temporary);
        // NewOnly: O_CREAT | O_EXCL, so neither an existing file nor a planted link is followed.
        if (!m_file.open(QIODevice::ReadWrite | QIODevice::NewOnly)) {
            WriteFailure::noteLastSystemError();
            m_claim.reset();
            return false;
        }
        m_named = true;
    }
    // Brought to the disk before it can replace anything: a crash never leaves an empty file.
    if (m_file.write(bytes) == bytes.size() && FileSync::syncFile(m_file))
        return true;
    WriteFailure::noteFile(m_file);
    return false;
}

std::optional<QByteArray> StagedFile::readBack()
{
    if (!m_file.isOpen() || !m_file.seek(0))
        return std::nullopt;
    QByteArray bytes = m_file.readAll();
    if (m_file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

QString StagedFile::path() const
{
    return m_named || !m_unnamed ? m_temporary : UnnamedFiles::path(m_file.handle());
}

bool StagedFile::nameOrCopy(const QString& name)
{
    if (UnnamedFiles::link(m_file.handle(), name))
        return true;
    if (QFileInfo::exists(name) || QFileInfo(name).isSymLink())
        return false;
    // The content could not be linked in: written again, whole, under the name.
    const std::optional<QByteArray> bytes = readBack();
    QFile copy(name);
    if (!bytes)
        return false;
    if (!copy.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        WriteFailure::noteLastSystemError();
        return false;
    }
    const bool written = copy.write(*bytes) == bytes->size() && FileSync::syncFile(copy);
    if (!written)
        WriteFailure::noteFile(copy);
    copy.close();
    if (!written)
        QFile::remove(name);
    return written;
}

bool StagedFile::takeTemporaryName()
{
    // Listed first: no kill can leave it unlisted.
    m_temporary = TemporaryFileName::pathFor(m_destination);
    m_claim = std::make_unique<StagedFileRecords::Claim>(m_temporary);
    if (!nameOrCopy(m_temporary)) {
        m_claim.reset();
        return false;
    }
    m_named = true;
    return true;
}

bool StagedFile::replaceExisting()
{
    if (!m_file.isOpen() || m_committed)
        return false;
    runBeforeCommitHook();
    // A name for the instant of the rename.
    if (m_unnamed && !takeTemporaryName())
        return false;
    m_file.close();
    m_committed = ReplaceFile::replaceExisting(m_temporary, m_destination);
    m_claim.reset();
    return m_committed;
}

bool StagedFile::moveToNewName()
{
    if (!m_file.isOpen() || m_committed)
        return false;
    runBeforeCommitHook();
    if (m_unnamed && !m_named) {
        // Linked in whole under the free name, or not at all.
        if (UnnamedFiles::link(m_file.handle(), m_destination)) {
            m_file.close();
            m_committed = true;
            return true;
        }
        if (QFileInfo::exists(m_destination) || QFileInfo(m_destination).isSymLink() || !takeTemporaryName())
            return false;
    }
    m_file.close();
    m_committed = ReplaceFile::moveToNewName(m_temporary, m_destination);
    m_claim.reset();
    return m_committed;
}

} // namespace mervane::core
