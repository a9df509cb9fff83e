// How assistive tools (a screen reader over AT-SPI) read a Qt Quick item: Qt's own reading, with
// what Qt 6.4 leaves out of it put back.
//  - A control that is not enabled reads as disabled (and not focusable); Qt 6.4 reads every item
//    as enabled. So does a split button whose main half is off (`primaryEnabled` false): pressing
//    it does nothing, while its drop-down half, a control of its own, still opens.
//  - The role a view or the style gives an item (Accessible.role) stands; Qt 6.4 reads a control's
//    built-in role only, so that a plain Control reads as a filler whatever its markup says.
//  - A slider's, spin box's or progress bar's range is its own `from`..`to`; Qt 6.4 asks for
//    properties named minimumValue and maximumValue, which these controls do not have, and reads 0..0.
//  - A scroll bar reads how far its content is scrolled, in percent of the way it can go (0..100, or
//    0..0 while the content fits), and moves it when set; Qt 6.4 reads a `value` it does not have.
//  - A toggle (a checkable button) reads as a check box: Qt 6.4's AT-SPI bridge has no toggle-button
//    role and drops the checkable state, so that a toggle read as a push button says only "checked".
//  - A button (a tab, a check box, a switch too) is pressed and toggled as its click or shortcut does
//    it: checked, toggled() and clicked() as for the user; Qt 6.4 lists Press for a push button but
//    does nothing on it, offers a tab no Press, and flips a check box's `checked` without its signals.
//    A press the markup handles itself (Accessible.onPressAction) stays the markup's.
// install() puts it in place of Qt's reading for every item made accessible from then on (pages
// and pop-ups keep Qt's own, which orders their header and footer).
#pragma once

#include <QtQuick/private/qaccessiblequickitem_p.h>

#include <memory>
#include <optional>
#include <utility>

namespace mervane::ui {

class EnabledStateRelay;

class AccessibleControl : public QAccessibleQuickItem
{
public:
    explicit AccessibleControl(QQuickItem* item);
    ~AccessibleControl() override;

    // Installs the factory; call before the first window is read (once is enough, again is harmless).
    static void install();

    QAccessible::State state() const override;
    QAccessible::Role role() const override;
    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
    QVariant minimumValue() const override;
    QVariant maximumValue() const override;
    QVariant minimumStepSize() const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

private:
    // The bounds of a control with `from` and `to` (either way round), if it has both.
    std::optional<std::pair<double, double>> range() const;
    // How far a scroll bar can move its thumb (1 - size), if the item is a scroll bar.
    std::optional<double> scrollRoom() const;

    // Tells assistive tools when the enabled state they read changes.
    std::unique_ptr<EnabledStateRelay> m_relay;
};

} // namespace mervane::ui
