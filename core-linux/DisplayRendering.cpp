/*
 * Asks the X server for its direct rendering extensions and answers true whenever there is no X
 * connection to ask.
 */
#include "core-linux/DisplayRendering.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace mervane::platform {
namespace {

bool hasExtension(xcb_connection_t* connection, const char* name)
{
    const xcb_query_extension_cookie_t cookie
        = xcb_query_extension(connection, static_cast<std::uint16_t>(std::strlen(name)), name);
    // Waits for the server's answer. The reply is allocated by xcb and freed here; it is null on
    // failure, which counts as absent and which free accepts.
    xcb_query_extension_reply_t* reply = xcb_query_extension_reply(connection, cookie, nullptr);
    const bool present = reply && reply->present;
    std::free(reply);
    return present;
}

} // namespace

bool DisplayRendering::hasGpuRendering()
{
    // The null test comes first, since platformName means little without an application.
    if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb"))
        return true;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return true;
    return hasExtension(connection, "DRI3") || hasExtension(connection, "DRI2");
}

} // namespace mervane::platform
