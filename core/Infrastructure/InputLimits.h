// Every bound that the program puts on outside input, in one place.
//
// Each limit is chosen far above what any real image, archive, settings or language file reaches,
// so that only hostile or broken input meets it. Values are grouped by area; code refers to them
// by name and never repeats a number.
#pragma once

#include <QtGlobal>

#include <chrono>

namespace mervane::core::InputLimits {

// ---- Images ---------------------------------------------------------------------------------

// The largest picture area, in pixels, that the decoders accept.
inline constexpr qint64 ImageMaxAreaPixels = 512LL * 1000 * 1000;
// The largest image file read, downloaded or extracted: the largest accepted picture stored
// uncompressed at 8 bits for each of four channels (2,048,000,000 bytes, about 1.9 GiB).
inline constexpr qint64 ImageFileMaxBytes = ImageMaxAreaPixels * 4;

// ---- File names -----------------------------------------------------------------------------

// The longest file name, in bytes, that common file systems store (ext4, XFS, Btrfs, tmpfs).
inline constexpr int FileNameMaxBytes = 255;

// ---- Configuration files --------------------------------------------------------------------

// The largest settings, tool-window, key-bindings or history file read; a larger one is
// unreadable. Real files are a few kilobytes.
inline constexpr qint64 ConfigFileMaxBytes = 8LL * 1024 * 1024;
// Temporary files of an interrupted configuration save are removed once they are this old.
inline constexpr std::chrono::seconds StaleTemporaryMinAge = std::chrono::hours(1);

// ---- Language files -------------------------------------------------------------------------

// The largest language file read; a larger one is unreadable. Real files are tens of kilobytes.
inline constexpr qint64 LanguageFileMaxBytes = 4LL * 1024 * 1024;

// ---- Downloads ------------------------------------------------------------------------------

// The largest body downloaded: a larger announced length is refused before reading, and a body
// that passes it without announcing its length is stopped there.
inline constexpr qint64 DownloadMaxBytes = ImageFileMaxBytes;
// Body bytes the network layer may hold before the download has written them (four copy chunks).
inline constexpr qint64 DownloadReadBufferBytes = 4 * 81'920;
// A transfer that receives fewer body bytes than DownloadStallMinBytes within any
// DownloadStallWindow ends with an error (a drip of bytes, headers that never end).
inline constexpr qint64 DownloadStallMinBytes = 1024;
inline constexpr std::chrono::milliseconds DownloadStallWindow = std::chrono::seconds(30);

// ---- Archives -------------------------------------------------------------------------------

// Entries read (of any kind, skipped ones included) before an extraction stops with an error.
inline constexpr qint64 ArchiveMaxEntries = 100'000;
// The largest single entry written: the largest image file accepted.
inline constexpr qint64 ArchiveMaxEntryBytes = ImageFileMaxBytes;
// Bytes written by one extraction in total ...
inline constexpr qint64 ArchiveMaxTotalBytes = 16LL * 1024 * 1024 * 1024;
// ... and never more than this share of the free space on the disk (a quarter).
inline constexpr int ArchiveFreeSpaceDivisor = 4;
// Bytes written for each byte of archive read, once more than ArchiveRatioCheckFloorBytes have
// been written. Images barely compress; a flat uncompressed bitmap reaches a few dozen.
inline constexpr qint64 ArchiveMaxCompressionRatio = 100;
inline constexpr qint64 ArchiveRatioCheckFloorBytes = 64LL * 1024 * 1024;

} // namespace mervane::core::InputLimits
