// Routes libtiff's process-wide error and warning handlers between ImageMagick and the other
// readers of TIFF data (Qt's TIFF reader).
//
// ImageMagick's TIFF coder installs handlers that record into the exception record of the
// ImageMagick call last made on the thread, and that record is freed when the call returns. A
// TIFF read by Qt later on the same thread would make libtiff report a warning into freed memory
// (an abort, or worse). So the handlers are put behind a router: messages raised inside a
// ForeignReaderScope are dropped (those readers learn of failures from return values), all
// others go on to ImageMagick, whose calls set their record before they read.
#pragma once

namespace mervane::core {

class TiffErrorRouting
{
public:
    // Loads ImageMagick's TIFF coder, so that its handlers are in place, and puts the router in
    // front of them. Called once by ensureMagickInitialized.
    static void install();

    // Marks a read of TIFF data by a library other than ImageMagick on this thread.
    class ForeignReaderScope
    {
    public:
        ForeignReaderScope();
        ~ForeignReaderScope();
        ForeignReaderScope(const ForeignReaderScope&) = delete;
        ForeignReaderScope& operator=(const ForeignReaderScope&) = delete;
    };
};

} // namespace mervane::core
