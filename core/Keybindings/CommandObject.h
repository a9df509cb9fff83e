// What a command name resolves to: the command it runs, known by the name it was resolved from.
//
// Every accepted name is a command of its own (Fullscreen runs ToggleFullscreen's operation but is not
// ToggleFullscreen), so two objects run the same command exactly when their names are equal. Holders
// (the binding table, the editor) compare objects by that value, never by address.
#pragma once

#include <QString>

#include <memory>

namespace mervane::core {

class CommandObject
{
public:
    explicit CommandObject(QString name)
        : m_name(std::move(name))
    { }

    // The name read back from the object: the name it was resolved from.
    const QString& Name() const { return m_name; }

    friend bool operator==(const CommandObject& a, const CommandObject& b) { return a.m_name == b.m_name; }

private:
    QString m_name;
};

using CommandPtr = std::shared_ptr<const CommandObject>;

// Value equality of two possibly absent objects.
inline bool sameCommand(const CommandPtr& a, const CommandPtr& b)
{
    return a == b || (a && b && *a == *b);
}

} // namespace mervane::core
