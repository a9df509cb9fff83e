/*
 * Fetches the clipboard text as an X client of its own, with a private connection and a hidden
 * window that live for one call. X11ClipboardText::read looks up the atoms and calls receive for
 * one text format after the other. receive asks the selection's owner to convert the text into a
 * property of the window, looks at the size before fetching the value, and takes it either whole
 * or, for an INCR transfer, piece by piece. Session holds the connection and does the waiting;
 * each wait has its own deadline, so a long transfer may take longer than timeoutMs in total.
 */
#include "core-linux/X11ClipboardText.h"

#include <QDeadlineTimer>
#include <QLoggingCategory>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include <poll.h>

Q_LOGGING_CATEGORY(lcX11Clipboard, "mervane.clipboard.x11", QtWarningMsg)

namespace mervane::platform {

namespace {

using Result = core::ClipboardTextRead;

// xcb hands out replies and events allocated with malloc, so they must go back through free and
// not delete.
template <class T> struct FreeDeleter
{
    void operator()(T* pointer) const { std::free(pointer); }
};
template <class T> using XcbReply = std::unique_ptr<T, FreeDeleter<T>>;

// One connection, one invisible window whose property receives the text.
class Session
{
public:
    explicit Session(const QByteArray& displayName)
    {
        int screenNumber = 0;
        // xcb_connect returns an object even when it fails; the error is asked for separately, and
        // the destructor still has to disconnect it.
        m_connection = xcb_connect(displayName.isEmpty() ? nullptr : displayName.constData(), &screenNumber);
        if (xcb_connection_has_error(m_connection))
            return;
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
        // The roots come as a list without random access: for screen 1 the iterator moves on once.
        // rem reaches 0 when the display has fewer screens than the number says.
        for (int i = 0; i < screenNumber && screens.rem > 0; ++i)
            xcb_screen_next(&screens);
        if (screens.rem <= 0)
            return;
        m_window = xcb_generate_id(m_connection);
        // Without this mask the server reports no property changes, and an incremental transfer
        // would wait for its first piece until the deadline.
        const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_window, screens.data->root, 0, 0, 1, 1, 0,
            XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
        m_ok = true;
    }
    ~Session()
    {
        // m_window is still XCB_NONE when the constructor gave up early; the connection is closed
        // in either case.
        if (m_window != XCB_NONE && !xcb_connection_has_error(m_connection))
            xcb_destroy_window(m_connection, m_window);
        xcb_disconnect(m_connection);
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    bool ok() const { return m_ok && !xcb_connection_has_error(m_connection); }
    xcb_connection_t* connection() const { return m_connection; }
    xcb_window_t window() const { return m_window; }

    xcb_atom_t atom(const char* name) const
    {
        // Waits for the server's answer. The 0 (only_if_exists) makes the server create a name it
        // does not know yet, so XCB_NONE here means that the request failed.
        const XcbReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, 0, std::uint16_t(std::strlen(name)), name), nullptr));
        return reply ? reply->atom : XCB_NONE;
    }

    // The next event that `wanted` accepts; none when the deadline passes or the connection breaks.
    template <class Wanted> XcbReply<xcb_generic_event_t> waitFor(Wanted wanted, const QDeadlineTimer& deadline) const
    {
        // xcb buffers requests; unsent, the request whose answer is awaited would never reach the
        // server.
        xcb_flush(m_connection);
        for (;;) {
            // Queued events are looked at before the deadline, so one that has already arrived
            // counts even when the time is up. Events that are not wanted are freed and lost to
            // later waits.
            while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
                XcbReply<xcb_generic_event_t> owned(event);
                if (wanted(*owned))
                    return owned;
            }
            if (xcb_connection_has_error(m_connection) || deadline.hasExpired())
                return nullptr;
            // Sleeps until the connection has data, at most 1000 ms at a time, then checks the
            // queue, the connection and the deadline again. With 10000 ms left it wakes after 1000
            // at the latest.
            pollfd descriptor { xcb_get_file_descriptor(m_connection), POLLIN, 0 };
            ::poll(&descriptor, 1, int(qMin<qint64>(deadline.remainingTime(), 1000)));
        }
    }

    // The property's whole value (deleting it when asked); none when it cannot be read.
    XcbReply<xcb_get_property_reply_t> property(xcb_atom_t property, bool remove, std::uint32_t longLength) const
    {
        // longLength counts units of 4 bytes. With 0 the reply carries just the type and, in
        // bytes_after, the full size. The server carries out the deletion only when the reply
        // leaves no bytes behind.
        return XcbReply<xcb_get_property_reply_t>(xcb_get_property_reply(m_connection,
            xcb_get_property(
                m_connection, remove ? 1 : 0, m_window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, longLength),
            nullptr));
    }

private:
    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_window = XCB_NONE;
    bool m_ok = false;
};

QByteArray valueOf(const xcb_get_property_reply_t& reply)
{
    const int length = xcb_get_property_value_length(&reply);
    // Copies the bytes, since the reply that holds them is freed by its owner.
    return QByteArray(static_cast<const char*>(xcb_get_property_value(&reply)), length);
}

// How one attempt ended. After NoText the caller tries the next format; the other three end the
// read.
enum class Transfer { Read, NoText, TooLarge, Failed };

// Asks the owner for the selection as `target` and receives it into `bytes`.
Transfer receive(const Session& session, xcb_atom_t selection, xcb_atom_t target, xcb_atom_t property, xcb_atom_t incr,
    qint64 maxBytes, int timeoutMs, QByteArray& bytes)
{
    xcb_connection_t* c = session.connection();
    // Clears what an earlier attempt may have left, so that a value found later belongs to this
    // request.
    xcb_delete_property(c, session.window(), property);
    xcb_convert_selection(c, session.window(), selection, target, property, XCB_CURRENT_TIME);
    // The top bit marks an event sent by another client, as the owner's answer is: SelectionNotify
    // is 31 and arrives as 159, and 159 & 0x7F gives 31 again. This wait also uses up the property
    // change that came before the answer.
    const XcbReply<xcb_generic_event_t> notified = session.waitFor(
        [](const xcb_generic_event_t& event) { return (event.response_type & 0x7F) == XCB_SELECTION_NOTIFY; },
        QDeadlineTimer(timeoutMs));
    if (!notified)
        return Transfer::Failed;

    // The owner answers with no property when it cannot deliver this target.
    if (reinterpret_cast<const xcb_selection_notify_event_t*>(notified.get())->property == XCB_NONE)
        return Transfer::NoText;

    // The type and size first, without the value.
    const XcbReply<xcb_get_property_reply_t> head = session.property(property, false, 0);
    if (!head)
        return Transfer::Failed;
    if (head->type != incr) {
        // Nothing was fetched yet, so bytes_after is the size of the whole value.
        if (qint64(head->bytes_after) > maxBytes) {
            xcb_delete_property(c, session.window(), property);
            // No reply is awaited after this deletion, so it has to be sent explicitly.
            xcb_flush(c);
            return Transfer::TooLarge;
        }
        // Rounds up to whole units: 10 bytes give (10 + 3) / 4 = 3 units, room for 12. Rounded
        // down, the last bytes would be missing and the property would stay.
        const XcbReply<xcb_get_property_reply_t> whole
            = session.property(property, true, std::uint32_t((head->bytes_after + 3) / 4));
        if (!whole)
            return Transfer::Failed;
        bytes = valueOf(*whole);
        return Transfer::Read;
    }

    // An incremental transfer: its value is a lower bound of the size, when the owner gives one.
    const XcbReply<xcb_get_property_reply_t> bound = session.property(property, false, 1);
    if (bound && xcb_get_property_value_length(bound.get()) >= 4) {
        std::uint32_t lowest = 0;
        std::memcpy(&lowest, xcb_get_property_value(bound.get()), 4);
        if (qint64(lowest) > maxBytes)
            return Transfer::TooLarge;
    }
    // Deleting the property asks for the first piece; an empty piece ends the transfer.
    xcb_delete_property(c, session.window(), property);
    for (;;) {
        const XcbReply<xcb_generic_event_t> changed = session.waitFor(
            [property](const xcb_generic_event_t& event) {
                if ((event.response_type & 0x7F) != XCB_PROPERTY_NOTIFY)
                    return false;
                const auto& notify = reinterpret_cast<const xcb_property_notify_event_t&>(event);
                // Our own deletions raise property events too, with another state; they must not
                // pass for a new piece.
                return notify.atom == property && notify.state == XCB_PROPERTY_NEW_VALUE;
            },
            QDeadlineTimer(timeoutMs));
        if (!changed)
            return Transfer::Failed;
        const XcbReply<xcb_get_property_reply_t> pieceHead = session.property(property, false, 0);
        if (!pieceHead)
            return Transfer::Failed;
        // Checked before the piece is fetched: with a limit of 100, 90 bytes collected and 20
        // waiting make 110, and the transfer stops.
        if (bytes.size() + qint64(pieceHead->bytes_after) > maxBytes)
            return Transfer::TooLarge;
        // The deletion that comes with this read tells the owner to write the next piece.
        const XcbReply<xcb_get_property_reply_t> piece
            = session.property(property, true, std::uint32_t((pieceHead->bytes_after + 3) / 4));
        if (!piece)
            return Transfer::Failed;
        const QByteArray value = valueOf(*piece);
        if (value.isEmpty())
            return Transfer::Read;
        bytes.append(value);
    }
}

} // namespace

core::ClipboardTextRead X11ClipboardText::read(const QByteArray& displayName, qint64 maxBytes, int timeoutMs)
{
    Session session(displayName);
    if (!session.ok())
        return {};
    const xcb_atom_t clipboard = session.atom("CLIPBOARD");
    const xcb_atom_t utf8 = session.atom("UTF8_STRING");
    const xcb_atom_t incr = session.atom("INCR");
    const xcb_atom_t property = session.atom("MERVANE_CLIPBOARD_TEXT");
    if (clipboard == XCB_NONE || utf8 == XCB_NONE || incr == XCB_NONE || property == XCB_NONE)
        return {};
    // UTF-8 comes first because STRING can hold Latin-1 only; the order decides which one wins
    // when the owner offers both.
    for (const xcb_atom_t target : { utf8, xcb_atom_t(XCB_ATOM_STRING) }) {
        QByteArray bytes;
        switch (receive(session, clipboard, target, property, incr, maxBytes, timeoutMs, bytes)) {
        case Transfer::Read:
            return { Result::Status::Read, target == utf8 ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes) };
        case Transfer::TooLarge:
            return { Result::Status::TooLarge, QString() };
        case Transfer::NoText:
            continue;
        // No second attempt here: an owner that is silent would cost another wait of timeoutMs.
        case Transfer::Failed:
            qCDebug(lcX11Clipboard) << "the clipboard's owner did not answer";
            return { Result::Status::NoText, QString() };
        }
    }
    return { Result::Status::NoText, QString() };
}

} // namespace mervane::platform
