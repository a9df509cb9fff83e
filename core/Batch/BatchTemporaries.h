// What a batch that was killed mid-run leaves behind: the hidden temporary files of the safe writer
// ("." + name + ".mervane-" + 32 digits + extension) in its output folder and thumbnail folders.
// Each batch keeps a record of its folders while it runs (a file and a lock in the program's private
// data folder, "batches"); the next batch into a folder and the next start of the program remove
// such files, and only files of that form that are older than MinAge, from the folders of batches
// that have ended (a folder a running batch of another instance writes into is left alone).
#pragma once

#include "core/Batch/BatchResizeOptions.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>

class QLockFile;

namespace mervane::core {

class BatchTemporaries
{
public:
    // A file younger than this may be one another writer is still finishing.
    static constexpr std::chrono::seconds MinAge { 10 };

    // The folders a batch writes into: the output folder and the sub-folders of its thumbnails.
    static QStringList foldersOf(const BatchResizeOptions& options, const QString& outputFolder);

    // The record of one running batch. Creating it first removes what earlier batches left in its
    // folders; destroying it removes the record. Any thread; the batch's own thread in practice.
    class Running
    {
    public:
        explicit Running(const QStringList& folders);
        ~Running();
        Running(const Running&) = delete;
        Running& operator=(const Running&) = delete;

    private:
        QString m_record;
        std::unique_ptr<QLockFile> m_lock;
    };

    // Removes the leftovers in the folders of every batch whose process has ended, and their records;
    // returns how many files went. Synchronous: the start-up runs it on a worker.
    static int removeLeftoversOfEndedBatches();
};

} // namespace mervane::core
