/*
 * Rethrows the stored exception so that the catch clauses can sort it by type; the specific types
 * derive from std::exception and so must be caught before it.
 */
#include "core/Infrastructure/Async.h"

#include <QException>

namespace mervane::core {

QString errorMessageFor(std::exception_ptr error, const QString& fallback)
{
    if (!error)
        return fallback;
    try {
        std::rethrow_exception(error);
    } catch (const OperationCanceled&) {
        return {};
    } catch (const QUnhandledException& wrapped) {
        // QtConcurrent wraps what a pool job threw; the original carries the message.
        if (wrapped.exception())
            return errorMessageFor(wrapped.exception(), fallback);
        return fallback;
    } catch (const std::exception& ex) {
        const QString text = QString::fromUtf8(ex.what()).trimmed();
        // A blank message must give the fallback, since containTask shows nothing for an empty
        // string.
        return text.isEmpty() ? fallback : text;
    } catch (...) {
        return fallback;
    }
}

} // namespace mervane::core
