#include "core/Saving/TruncatedSource.h"

#include "core/Imaging/JpegDecoder.h"
#include "core/Localization/TranslationManager.h"

#include <QFileInfo>

namespace mervane::core {

bool TruncatedSource::isCut(const QString& sourcePath)
{
    // Only JPEG is read past the point where its data ends; every other reader fails there.
    return !sourcePath.trimmed().isEmpty() && JpegDecoder::endsEarly(sourcePath);
}

QString TruncatedSource::refusalFor(const QString& sourcePath)
{
    if (!isCut(sourcePath))
        return {};
    return TranslationManager::GetTranslation(QStringLiteral("PictureEndsEarly")).arg(QFileInfo(sourcePath).fileName());
}

} // namespace mervane::core
