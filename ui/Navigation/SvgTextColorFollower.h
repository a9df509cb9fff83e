// Keeps "currentColor" in SVG documents the theme's text colour: every theme, accent or glass switch
// that changes "MainTextColor" becomes the colour new documents are prepared with, and the SVG on
// show is prepared again from its file (on a worker) and shown in the new colour. Neighbours
// preloaded before the switch are prepared again when they are shown (UpdateImage::DrawableAsync).
#pragma once

#include <QObject>
#include <QPointer>

namespace mervane::ui {

class MainViewModel;

class SvgTextColorFollower : public QObject
{
    Q_OBJECT

public:
    // Takes the theme's text colour at once.
    explicit SvgTextColorFollower(MainViewModel* vm, QObject* parent = nullptr);

private:
    void follow();
    void reprepareShown();

    QPointer<MainViewModel> m_vm;
    // Each re-preparation has its number; only the latest one shows its result.
    quint64 m_generation = 0;
};

} // namespace mervane::ui
