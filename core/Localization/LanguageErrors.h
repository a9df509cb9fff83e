// The errors that reading language files and the languages directory end with.
#pragma once

#include <stdexcept>
#include <string>

namespace mervane::core {

// A language file that is missing, unreadable or not a valid language file.
class LanguageFileError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The languages directory cannot be listed (missing or unreadable).
class LanguagesDirectoryError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

} // namespace mervane::core
