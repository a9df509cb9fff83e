// One line per notifying view-model property.
//
//     class ZoomViewModel : public QObject
//     {
//         Q_OBJECT
//         MERVANE_PROPERTY(double, ScaleX, 1.0)          // read/write from QML and C++
//         MERVANE_PROPERTY(QString, Title)               // starts value-initialised (empty)
//         MERVANE_READONLY_PROPERTY(bool, IsZoomed)      // QML reads; C++ owners call setIsZoomed()
//     public:
//         ...
//     };
//
// MERVANE_PROPERTY(Type, Name[, initial value]) declares
//     Q_PROPERTY(Type Name READ Name WRITE setName NOTIFY NameChanged FINAL)
// with the public getter `Type Name() const`, the public change-only setter `void setName(const Type&)`
// (it stores and emits NameChanged() only when the new value differs by operator==), the signal
// `void NameChanged()` and the private member `m_Name`. MERVANE_READONLY_PROPERTY declares the same
// but leaves WRITE out of the Q_PROPERTY, so QML cannot assign it while C++ code still can.
//
// FINAL: no derived class redeclares a view-model property, and only a property that cannot be
// shadowed lets qmlcachegen compile the bindings that read it instead of leaving them to the
// interpreter.
//
// moc expands these macros (it reads this header through the include path), so the properties, the
// signals and the accessors exist for QML and QMetaObject like hand-written ones.
//
// The setter takes `const std::type_identity_t<Type>&`, so pointer types (`QObject*`) work as written.
//
// Rules: each macro leaves the access at `private:`, so write them together and restate `public:`
// after them; a type containing a comma needs an alias (`using Sizes = QMap<int, int>;`).
#pragma once

#include <QObject>

#include <type_traits>

#define MERVANE_PROPERTY_ACCESSORS_(Type, Name)                                                                        \
public:                                                                                                                \
    Type Name() const                                                                                                  \
    {                                                                                                                  \
        return m_##Name;                                                                                               \
    }                                                                                                                  \
    void set##Name(const std::type_identity_t<Type>& value)                                                            \
    {                                                                                                                  \
        if (m_##Name == value)                                                                                         \
            return;                                                                                                    \
        m_##Name = value;                                                                                              \
        Q_EMIT Name##Changed();                                                                                        \
    }                                                                                                                  \
    Q_SIGNAL void Name##Changed();

#define MERVANE_PROPERTY(Type, Name, ...)                                                                              \
    Q_PROPERTY(Type Name READ Name WRITE set##Name NOTIFY Name##Changed FINAL)                                         \
    MERVANE_PROPERTY_ACCESSORS_(Type, Name)                                                                            \
private:                                                                                                               \
    Type m_##Name { __VA_ARGS__ };

#define MERVANE_READONLY_PROPERTY(Type, Name, ...)                                                                     \
    Q_PROPERTY(Type Name READ Name NOTIFY Name##Changed FINAL)                                                         \
    MERVANE_PROPERTY_ACCESSORS_(Type, Name)                                                                            \
private:                                                                                                               \
    Type m_##Name { __VA_ARGS__ };
