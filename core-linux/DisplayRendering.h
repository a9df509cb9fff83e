// Whether the display draws OpenGL on a graphics processor.
//
// An X server without the direct rendering extensions (a virtual frame buffer, a remote display, a
// machine without a graphics driver) leaves OpenGL to an emulation on the processor, which is slower
// to start and to upload pictures to than Qt Quick's own software renderer.
#pragma once

namespace mervane::platform {

class DisplayRendering
{
public:
    // False only on an X display that offers neither DRI3 nor DRI2; true elsewhere (Wayland, other
    // platforms), where nothing says otherwise. Needs the application object; GUI thread.
    static bool hasGpuRendering();
};

} // namespace mervane::platform
