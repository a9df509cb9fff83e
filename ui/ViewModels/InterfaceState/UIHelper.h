// What remains of the control cache once overlays are declared in QML and C++ reads view-model state
// instead of controls: creating the hover bar, centring the window or the gallery, scrolling the bottom
// gallery to its ends, the repeat interval of held navigation buttons, whether a hover-fade button may
// show, and the theme colour lookups. QML reaches the invokables as the singleton "UIHelper".
#pragma once

#include "ui/ViewModels/MainViewModel.h"

#include <QBrush>
#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// moc cannot parse the coroutine library's concepts.
#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

#include <optional>

namespace mervane::ui {

class UIHelper : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The hover fade's timings (milliseconds) and the opacity difference that counts as none.
    Q_PROPERTY(int fadeInMs READ fadeInMs CONSTANT FINAL)
    Q_PROPERTY(int fadeOutMs READ fadeOutMs CONSTANT FINAL)
    Q_PROPERTY(int hideDelayMs READ hideDelayMs CONSTANT FINAL)
    Q_PROPERTY(double opacityTolerance READ opacityTolerance CONSTANT FINAL)

public:
    explicit UIHelper(QObject* parent = nullptr);

    int fadeInMs() const;
    int fadeOutMs() const;
    int hideDelayMs() const;
    double opacityTolerance() const;

    // Puts the hover bar over the main view once (HoverbarViewModel.IsHoverBarCreated) and starts the
    // watch that shows it for the current view. Later calls do nothing.
    static void AddHoverBar(MainViewModel* vm);
    // Centres the gallery's selected tile while the full gallery is open, else the window on its screen.
    static void Center(MainViewModel* vm);
    static QCoro::Task<void> CenterAsync(MainViewModel* vm);
    // Scrolls the bottom gallery to its end (last) or its start, when the bottom gallery is visible.
    static QCoro::Task<void> ScrollToEndIfNecessary(MainViewModel* vm, bool last);

    // The repeat interval of held navigation buttons in milliseconds: NavSpeed seconds, truncated.
    // Not a number: std::invalid_argument; beyond a duration's range: std::overflow_error; beyond the
    // int range: the largest int; below 0: 0.
    static int buttonIntervalFor(double navSpeedSeconds);
    // The same for the current setting; an unusable setting gives the default 300 ms.
    Q_INVOKABLE int buttonInterval() const;

    // Whether a hover-fade button may show now (HoverFadeRules with the current settings and state).
    Q_INVOKABLE bool shouldShowButton(
        mervane::ui::MainViewModel* vm, bool showInPreviewMode, bool needsNavigation, bool hasSecondControl) const;
    // Whether the command of that name runs while preview mode is `previewMode` (a button whose command
    // preview mode refuses is disabled, not silent).
    Q_INVOKABLE bool isCommandAllowed(const QString& name, bool previewMode) const;
};

} // namespace mervane::ui
