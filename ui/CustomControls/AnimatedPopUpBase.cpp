/*
 * Tracks which in-window pop-ups are open and turns requests to open or close them into state
 * changes and signals. Opening and closing both go through setOpen, which keeps the modal layer
 * and the shared registry in step, while the static functions pick their target from that
 * registry. Visibility ends later than openness: the item stays visible until
 * closingAnimationFinished is called.
 */
#include "AnimatedPopUpBase.h"

#include <QPointer>

namespace mervane::ui {

namespace {

// In opening order; GUI thread only.
QList<QPointer<AnimatedPopUpBase>>& registry()
{
    static QList<QPointer<AnimatedPopUpBase>> popUps;
    return popUps;
}

} // namespace

AnimatedPopUpBase::AnimatedPopUpBase(QQuickItem* parent)
    : QQuickItem(parent)
{ }

AnimatedPopUpBase::~AnimatedPopUpBase()
{
    // Needed for a pop-up destroyed while still open; otherwise setOpen(false) has already taken
    // it out and nothing matches.
    registry().removeAll(this);
}

bool AnimatedPopUpBase::clickingOutsideCloses() const
{
    return m_clickingOutsideCloses;
}

void AnimatedPopUpBase::setClickingOutsideCloses(bool value)
{
    if (m_clickingOutsideCloses == value)
        return;
    m_clickingOutsideCloses = value;
    Q_EMIT clickingOutsideClosesChanged();
}

bool AnimatedPopUpBase::isOpen() const
{
    return m_modal.isHeld();
}

void AnimatedPopUpBase::animatedOpening()
{
    setEnabled(true);
    setVisible(true);
    setOpen(true);
    Q_EMIT openingStarted();
}

void AnimatedPopUpBase::animatedClosing(bool removeFromParent)
{
    // Kept until closingAnimationFinished, which passes it on with closed; a second call before
    // then overwrites it.
    m_removeFromParent = removeFromParent;
    setOpen(false);
    Q_EMIT closingStarted();
}

void AnimatedPopUpBase::overlayPressed(bool insideFrame)
{
    if (m_clickingOutsideCloses && !insideFrame)
        animatedClosing(true);
}

void AnimatedPopUpBase::openingAnimationFinished()
{
    Q_EMIT opened();
}

void AnimatedPopUpBase::closingAnimationFinished()
{
    setEnabled(false);
    setVisible(false);
    Q_EMIT closed(m_removeFromParent);
}

QList<AnimatedPopUpBase*> AnimatedPopUpBase::openPopUps()
{
    QList<AnimatedPopUpBase*> open;
    for (const QPointer<AnimatedPopUpBase>& popUp : std::as_const(registry())) {
        if (popUp)
            open.append(popUp.data());
    }
    return open;
}

bool AnimatedPopUpBase::closeFirstOpen()
{
    const QList<AnimatedPopUpBase*> open = openPopUps();
    if (open.isEmpty())
        return false;
    open.front()->animatedClosing(true);
    return true;
}

bool AnimatedPopUpBase::sendKeyToFirstOpen(int key, Qt::KeyboardModifiers modifiers)
{
    const QList<AnimatedPopUpBase*> open = openPopUps();
    if (open.isEmpty())
        return false;
    Q_EMIT open.front()->KeyChanged(key, modifiers.toInt());
    return true;
}

void AnimatedPopUpBase::setOpen(bool open)
{
    // Being open means holding the modal layer, so this check stops a repeated request from taking
    // a second layer or adding a second registry entry.
    if (open == isOpen())
        return;
    if (open) {
        m_modal = core::DialogState::instance().openLayer();
        registry().append(this);
    } else {
        m_modal.release();
        registry().removeAll(this);
    }
    Q_EMIT isOpenChanged();
}

} // namespace mervane::ui
