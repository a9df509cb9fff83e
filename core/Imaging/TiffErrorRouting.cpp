/*
 * Puts four routing functions in place of the libtiff handlers that are current when install()
 * runs, and keeps the former ones in globals. Each router passes a message on unchanged, and only
 * while the calling thread's scope count is zero and a former handler exists. install() must run
 * only once: a second run would store routeError as its own target, and it would call itself
 * without end.
 */
#include "core/Imaging/TiffErrorRouting.h"

#include <Magick++.h>

#include <tiffio.h>

#include <cstdarg>

namespace mervane::core {

namespace {

// A count, not a flag, so that scopes can nest: two of them give 1, 2, 1, 0, and messages flow
// again only at 0.
thread_local int t_foreignReaders = 0;

TIFFErrorHandler g_magickError = nullptr;
TIFFErrorHandler g_magickWarning = nullptr;
TIFFErrorHandlerExt g_magickErrorExt = nullptr;
TIFFErrorHandlerExt g_magickWarningExt = nullptr;

void routeError(const char* module, const char* format, va_list arguments)
{
    if (t_foreignReaders == 0 && g_magickError)
        g_magickError(module, format, arguments);
}

void routeWarning(const char* module, const char* format, va_list arguments)
{
    if (t_foreignReaders == 0 && g_magickWarning)
        g_magickWarning(module, format, arguments);
}

void routeErrorExt(thandle_t client, const char* module, const char* format, va_list arguments)
{
    if (t_foreignReaders == 0 && g_magickErrorExt)
        g_magickErrorExt(client, module, format, arguments);
}

void routeWarningExt(thandle_t client, const char* module, const char* format, va_list arguments)
{
    if (t_foreignReaders == 0 && g_magickWarningExt)
        g_magickWarningExt(client, module, format, arguments);
}

} // namespace

void TiffErrorRouting::install()
{
    // ImageMagick registers its TIFF coder, and with it its handlers, when the coder is first
    // looked up; later lookups change nothing.
    MagickCore::ExceptionInfo* exception = MagickCore::AcquireExceptionInfo();
    MagickCore::GetMagickInfo("TIFF", exception);
    MagickCore::DestroyExceptionInfo(exception);
    g_magickError = TIFFSetErrorHandler(routeError);
    g_magickWarning = TIFFSetWarningHandler(routeWarning);
    // Setting null returns the current handler; the router then goes in only where there was one.
    g_magickErrorExt = TIFFSetErrorHandlerExt(nullptr);
    g_magickWarningExt = TIFFSetWarningHandlerExt(nullptr);
    if (g_magickErrorExt)
        TIFFSetErrorHandlerExt(routeErrorExt);
    if (g_magickWarningExt)
        TIFFSetWarningHandlerExt(routeWarningExt);
}

TiffErrorRouting::ForeignReaderScope::ForeignReaderScope()
{
    ++t_foreignReaders;
}

TiffErrorRouting::ForeignReaderScope::~ForeignReaderScope()
{
    --t_foreignReaders;
}

} // namespace mervane::core
