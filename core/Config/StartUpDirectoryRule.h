// Whether a file lies under the recorded root folder of the last image list (StartUp.StartUpDirectory).
#pragma once

#include <QString>

namespace mervane::core {

// True when startUpDir is not blank and path is that folder or lies below it, compared by whole
// path segments and case-sensitively: "/p/P/a.jpg" is inside "/p/P", "/p/P2/a.jpg" is not.
// Both paths are compared in their clean form ("//" and "." segments resolved).
bool isInsideStartUpDirectory(const QString& path, const QString& startUpDir);

} // namespace mervane::core
