// Errors raised by the animated-image players.
#pragma once

#include <stdexcept>
#include <string>

namespace mervane::core {

// The input holds data the player cannot use (an unseekable stream, an undecodable frame).
class InvalidDataError : public std::runtime_error
{
public:
    explicit InvalidDataError(const std::string& message)
        : std::runtime_error(message)
    { }
};

// The player or its input is in a state that does not allow the operation.
class InvalidOperationError : public std::logic_error
{
public:
    explicit InvalidOperationError(const std::string& message)
        : std::logic_error(message)
    { }
};

} // namespace mervane::core
