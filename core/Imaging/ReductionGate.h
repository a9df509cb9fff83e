// Bounds the full-size pixels decoded at once only to be reduced to a display copy.
//
// A picture whose full resolution the viewer does not keep is still decoded whole by most routes
// (every format but JPEG, which is reduced while decoding) before its copy is made. Preloading several
// such pictures at once would hold several full pictures for a moment: a gate lets these decodes in
// only while their full sizes together fit its bytes; a single picture larger than all of them goes
// in alone. Decodes of a picture the user waits on (see Urgent) pass before the others. Any thread.
#pragma once

#include <QtGlobal>

namespace mervane::core {

class ReductionGate
{
public:
    // Held while one picture is decoded; leaves the gate when it goes.
    class Pass
    {
    public:
        explicit Pass(qint64 bytes);
        ~Pass();
        Pass(const Pass&) = delete;
        Pass& operator=(const Pass&) = delete;

    private:
        qint64 m_bytes;
    };

    // While it lives, the passes taken on its thread are for a picture the user waits on (a step's
    // own decode, not the preloader's): they go in before any other pass that waits.
    class Urgent
    {
    public:
        Urgent();
        ~Urgent();
        Urgent(const Urgent&) = delete;
        Urgent& operator=(const Urgent&) = delete;
    };

    // The bytes of full-size pixels let in at once (the preload cache's budget of full pictures).
    static qint64 capacity();
    // The bytes decoding now (tests).
    static qint64 inUse();
    // The passes waiting to go in (tests).
    static int waiting();
};

} // namespace mervane::core
