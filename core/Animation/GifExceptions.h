// Errors raised by GifDecoder.
#pragma once

#include <stdexcept>
#include <string>

namespace mervane::core {

// The GIF stream is malformed or ends too early; carries a message for the user.
class InvalidGifStreamException : public std::runtime_error
{
public:
    explicit InvalidGifStreamException(const std::string& message)
        : std::runtime_error(message)
    { }
};

// The compressed image data holds a broken code chain; it has no message of its own.
class LzwDecompressionException : public std::runtime_error
{
public:
    LzwDecompressionException()
        : std::runtime_error(std::string())
    { }
};

} // namespace mervane::core
