#include "core/Config/ImageInfoWindowConfig.h"

namespace mervane::core {

ImageInfoWindowConfig::ImageInfoWindowConfig()
    : WindowConfigFile(QString::fromLatin1(DefaultFileName))
{ }

} // namespace mervane::core
