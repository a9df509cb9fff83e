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
// The largest block of decoded pixels one picture may take (1 GiB, a 16384 × 16384 picture at 32
// bits per pixel): the allocation limit of Qt's readers, the JPEG, JPEG XL and camera raw
// decoders, and the SVG renderer's canvas.
inline constexpr qint64 ImageMaxDecodedBytes = 1024LL * 1024 * 1024;
// An animation holds, beside its file, a canvas and the buffers its decoder keeps of the canvas's
// size (the GIF player 10 bytes per canvas pixel, the WebP player 12); together they stay within
// the limit of one still picture. A larger canvas is refused before anything is allocated.
inline constexpr qint64 AnimationMaxBytes = ImageMaxDecodedBytes;

// The largest text file read as a base64 image (a base64 text is a third larger than its image).
inline constexpr qint64 Base64TextMaxBytes = 256LL * 1024 * 1024;

// The largest SVG document read, as stored and once an SVGZ file is decompressed. Real documents,
// embedded pictures included, stay below a few megabytes.
inline constexpr qint64 SvgDocumentMaxBytes = 64LL * 1024 * 1024;
// The most elements an SVG document may hold. The renderer keeps about 1.3 to 2.5 KB for each
// element it loads, so this bounds a document's memory at about 600 MB; real drawings and maps
// hold tens of thousands.
inline constexpr qint64 SvgMaxElements = 250'000;
// The most text an SVG document may hand out once its entities are expanded (entities can repeat
// a short text many times over).
inline constexpr qint64 SvgMaxExpandedBytes = 4 * SvgDocumentMaxBytes;

// The most pages of a multi-page TIFF file decoded at once (ImageMagick keeps about 60 KB of its
// own for each page, however small); their areas together stay within ImageMaxAreaPixels. Pages
// browsed one at a time are decoded when shown and have no such bound.
inline constexpr qint64 TiffMaxPagesLoadedAtOnce = 1'000;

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
// The status line and header fields of one response (and the trailer of a chunked body) together.
// Real responses use a few kilobytes.
inline constexpr qint64 DownloadMaxHeaderBytes = 64 * 1024;
// Redirects followed before a download fails.
inline constexpr int DownloadMaxRedirects = 20;
// A transfer that receives fewer body bytes than DownloadStallMinBytes within any
// DownloadStallWindow ends with an error (a drip of bytes, headers that never end).
inline constexpr qint64 DownloadStallMinBytes = 1024;
inline constexpr std::chrono::milliseconds DownloadStallWindow = std::chrono::seconds(30);
// A transfer that receives nothing at all for this long is cancelled (the client's time-out).
inline constexpr std::chrono::milliseconds DownloadInactivityTimeout = std::chrono::hours(1);
// Once DownloadAverageRateGrace has passed since the request, a transfer whose body has arrived
// at less than DownloadMinAverageBytesPerSecond on average ends with an error (a body at 64 bytes a
// second, or a kilobyte every 29 seconds, passes the stall rule but would take hours).
inline constexpr qint64 DownloadMinAverageBytesPerSecond = 2 * 1024;
inline constexpr std::chrono::milliseconds DownloadAverageRateGrace = std::chrono::seconds(30);
// The whole download must end within DownloadDeadlineBase plus the time the body takes at
// DownloadDeadlineBytesPerSecond: its announced length, or DownloadMaxBytes when none is announced.
inline constexpr std::chrono::milliseconds DownloadDeadlineBase = std::chrono::minutes(2);
inline constexpr qint64 DownloadDeadlineBytesPerSecond = 32 * 1024;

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

// ---- Single-instance pipe --------------------------------------------------------------------

// What one sender may hand over on "MervanePipe": one argument, a command-line argument (a long
// base64 text included); a frame that announces more is dropped unread.
inline constexpr qsizetype PipeArgumentMaxBytes = 1024 * 1024;
// Connections a listener reads at once; more wait in the system's queue until one ends.
inline constexpr int PipeMaxOpenConnections = 32;
// A sender that stays connected without sending for this long is dropped.
inline constexpr std::chrono::milliseconds PipeIdleTimeout = std::chrono::seconds(5);

} // namespace mervane::core::InputLimits
