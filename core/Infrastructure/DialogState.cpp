/*
 * Counts open layers in one process-wide object. openLayer() adds one and returns a move-only
 * token; releasing, overwriting or destroying a held token subtracts it again. Both directions
 * pass through setOpenLayers(), which emits the signals.
 */
#include "DialogState.h"

#include <QCoreApplication>
#include <QThread>

#include <utility>

namespace mervane::core {

DialogState& DialogState::instance()
{
    static DialogState state;
    return state;
}

bool DialogState::IsDialogOpen() const
{
    return m_openLayers > 0;
}

int DialogState::OpenLayers() const
{
    return m_openLayers;
}

DialogState::Layer DialogState::openLayer()
{
    setOpenLayers(m_openLayers + 1);
    return Layer(this);
}

void DialogState::setOpenLayers(int count)
{
    Q_ASSERT(!QCoreApplication::instance() || QThread::currentThread() == QCoreApplication::instance()->thread());
    const bool wasOpen = IsDialogOpen();
    m_openLayers = count;
    Q_EMIT OpenLayersChanged();
    // For counts 0, 1, 2, 1, 0 this fires only on the first and last change.
    if (wasOpen != IsDialogOpen())
        Q_EMIT IsDialogOpenChanged();
}

DialogState::Layer::Layer(DialogState* state)
    : m_state(state)
{ }

DialogState::Layer::Layer(Layer&& other) noexcept
    : m_state(std::exchange(other.m_state, nullptr))
{ }

DialogState::Layer& DialogState::Layer::operator=(Layer&& other) noexcept
{
    if (this != &other) {
        // A layer fresh from openLayer() is already counted here, so replacing a held one goes 1,
        // 2, 1 and never reports closed.
        release();
        m_state = std::exchange(other.m_state, nullptr);
    }
    return *this;
}

DialogState::Layer::~Layer()
{
    release();
}

bool DialogState::Layer::isHeld() const
{
    return m_state != nullptr;
}

void DialogState::Layer::release()
{
    // Cleared before the count changes, so a repeated or re-entrant release does nothing.
    if (DialogState* state = std::exchange(m_state, nullptr))
        state->setOpenLayers(state->m_openLayers - 1);
}

} // namespace mervane::core
