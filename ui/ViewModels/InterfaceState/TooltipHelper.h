// Short in-window notices: a caller writes the message into the tooltip view model, and the message
// overlay (TooltipOverlay.qml) shows it, fading in, staying and fading out; a newer message takes over
// from an older one at once. The continual message (the zoom percentage) shows each new value at once.
#pragma once

#include <QString>

#include <functional>

namespace mervane::ui {

class MainViewModel;
class ToolTipViewModel;

class TooltipHelper
{
public:
    // The fade-in and fade-out the overlay uses, and the default display time, in milliseconds.
    static constexpr int kFadeInMs = 500;
    static constexpr int kFadeOutMs = 300;
    static constexpr int kCancelledFadeOutMs = 500;
    static constexpr int kDefaultDisplayMs = 500;
    static constexpr int kContinualFadeOutMs = 500;
    static constexpr double kBottomMargin = 15;
    // Reading time: a message stays fully visible at least this long per character (three times as
    // long for a CJK character, which carries a word or so), and never longer than kLongestReadingMs
    // on that account.
    static constexpr int kReadingMsPerCharacter = 60;
    static constexpr int kLongestReadingMs = 10000;

    // How long `message` must stay fully visible to be read.
    static int readingMs(const QString& message);

    // Creates the tooltip view model of the root when it has none; returns it.
    static ToolTipViewModel* StartTooltipSubscription(MainViewModel* vm);
    // Writes DisplayDuration (0.5 s when none is given or it is negative, and at least the message's
    // reading time), IsCentered, then Message.
    // Without a root or a tooltip view model nothing is shown. From another thread it is posted to the
    // GUI thread.
    static void ShowTooltipMessage(MainViewModel* vm, const QString& message, bool centered, int displayMs = -1);
    // The same, shown also when it repeats the message shown last (which ShowTooltipMessage leaves
    // unshown): for a refusal or failure that the user may ask for again and again.
    static void ShowTooltipMessageEachTime(
        MainViewModel* vm, const QString& message, bool centered, int displayMs = -1);
    // The same for a message made of interface texts by `compose`. Asked for while the interface
    // language is being read (a message of the first moments of a start), it waits for the language
    // to be put into effect and is made then, so that it never shows a text's name; when that takes
    // longer than kLanguageWaitMs it shows as it is.
    static void ShowTranslatedMessage(
        MainViewModel* vm, std::function<QString()> compose, bool centered, int displayMs = -1);
    static constexpr int kLanguageWaitMs = 3000;
    // Shows `message` at once and fades it out 0.5 s long after `intervalMs` since the last call.
    static void ShowTooltipMessageContinually(MainViewModel* vm, const QString& message, bool centered, int intervalMs);
};

} // namespace mervane::ui
