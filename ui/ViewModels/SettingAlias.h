// A view-model property that shows one setting of UserSettings under the view model's own name. It
// keeps no copy: the getter reads the setting, the setter writes it, and the setting's change signal
// is the property's change signal. So a switch, a menu tick and a command that reach the setting
// through different view models always see and write the same value.
//
//     class GlobalSettingsViewModel : public QObject
//     {
//         Q_OBJECT
//         MERVANE_SETTING_ALIAS(bool, IsLooping, Looping)   // UserSettings.Looping as IsLooping
//     };
//
// Same rules as MERVANE_PROPERTY (Property.h): the macro leaves the access at `private:`. The class
// must be a QObject; the relay is connected when the object is built and goes with it.
#pragma once

#include "core/Config/UserSettings.h"

#include <QObject>

#include <type_traits>
#include <utility>

namespace mervane::ui {

// Re-emits a setting's change signal as a signal of `owner`, for as long as `owner` lives.
class SettingRelay
{
public:
    template <typename Emit> SettingRelay(QObject* owner, void (core::UserSettings::*changed)(), Emit&& emit)
    {
        QObject::connect(&core::UserSettings::instance(), changed, owner, std::forward<Emit>(emit));
    }
};

} // namespace mervane::ui

#define MERVANE_SETTING_ALIAS(Type, Name, Key)                                                                         \
    Q_PROPERTY(Type Name READ Name WRITE set##Name NOTIFY Name##Changed FINAL)                                         \
public:                                                                                                                \
    Type Name() const                                                                                                  \
    {                                                                                                                  \
        return ::mervane::core::UserSettings::instance().Key();                                                        \
    }                                                                                                                  \
    void set##Name(const std::type_identity_t<Type>& value)                                                            \
    {                                                                                                                  \
        ::mervane::core::UserSettings::instance().set##Key(value);                                                     \
    }                                                                                                                  \
    Q_SIGNAL void Name##Changed();                                                                                     \
                                                                                                                       \
private:                                                                                                               \
    ::mervane::ui::SettingRelay m_relay##Name { this, &::mervane::core::UserSettings::Key##Changed,                    \
        [this] { Q_EMIT Name##Changed(); } };
