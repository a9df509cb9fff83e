/*
 * Turns a background index into a QBrush and hands it to the main window's view model. Which kind,
 * colours and tile size belong to an index is decided by core::backgroundForChoice; the code here
 * only paints them. The overload of SetBackground that takes an index is the one that writes the
 * setting and the window's two brushes, and the other overload and the Change methods end in it.
 * The noise tile is shared by the brushes made from it.
 */
#include "BackgroundManager.h"

#include "ui/OrvixTheme/Theme.h"
#include "ui/OrvixTheme/ThemePalette.h"
#include "ui/OrvixTheme/ThemeTexture.h"
#include "ui/ViewModels/InterfaceState/ServiceCalls.h"
#include "ui/ViewModels/MainViewModel.h"

#include "core/Config/Rules/BackgroundChoice.h"
#include "ui/ViewModels/CurrentSettings.h"

#include <QPainter>

namespace mervane::ui {

namespace {

QBrush transparentBrush()
{
    return QBrush(QColor::fromRgba(0x00FFFFFF));
}

// Only transparent black (0x00000000) counts as "not given". A transparent white such as
// 0x00FFFFFF is a real colour here and is kept.
QColor orDefault(QColor colour, QRgb fallback)
{
    return colour.rgba() == 0 ? QColor::fromRgba(fallback) : colour;
}

// The 200-pixel grain tile mirrored into a 400-pixel one, so that plain repetition tiles it the way
// mirrored tiling would; its 0.6 opacity is drawn into it.
const QImage& noiseTile()
{
    // Built on first use and kept until the program ends, so the texture is read and mirrored
    // once.
    static const QImage tile = [] {
        const QString path = QLatin1Char(':') + ThemePalette::noisyTextureUrl().path();
        const QImage source = QImage(path).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QImage image(source.width() * 2, source.height() * 2, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        // A texture that can't be read gives an image of 0 by 0, which a painter can't draw on.
        // The null image is the sign by which GetNoiseTextureBrush falls back to transparent.
        if (source.isNull())
            return image;
        QPainter painter(&image);
        painter.setOpacity(0.6);
        painter.drawImage(0, 0, source);
        // The flips make touching edges equal: with a 200-pixel source, column 200 repeats column
        // 199, and column 399 repeats column 0, so the wrap to the next tile shows no seam either.
        painter.drawImage(source.width(), 0, source.mirrored(true, false));
        painter.drawImage(0, source.height(), source.mirrored(false, true));
        painter.drawImage(source.width(), source.height(), source.mirrored(true, true));
        return image;
    }();
    return tile;
}

const core::UIProperties& uiSettings()
{
    return settings::ui();
}

} // namespace

QBrush BackgroundManager::GetBackgroundBrush(int index)
{
    const core::BackgroundSpec spec = core::backgroundForChoice(index);
    switch (spec.Kind) {
    case core::BackgroundKind::NoiseTexture:
        return GetNoiseTextureBrush();
    case core::BackgroundKind::Checkerboard:
        return CreateCheckerboardBrush(
            QColor::fromRgba(spec.BaseColour), QColor::fromRgba(spec.SquareColour), spec.TileSize);
    case core::BackgroundKind::Solid:
        return QBrush(QColor::fromRgba(spec.BaseColour));
    case core::BackgroundKind::Transparent:
        break;
    }
    // Reached by Transparent and by a kind that has no case above.
    return transparentBrush();
}

QBrush BackgroundManager::GetNoiseTextureBrush()
{
    // The dark palette keeps the texture as a map; the light one keeps a plain colour under the key.
    const QVariant texture = Theme::instance()->resource(QStringLiteral("NoisyTexture"));
    if (!ThemeTexture::fromValue(texture).tiled || noiseTile().isNull())
        return transparentBrush();
    return QBrush(noiseTile());
}

QBrush BackgroundManager::CreateCheckerboardBrush(QColor first, QColor second, int size)
{
    if (size <= 0)
        return transparentBrush();
    first = orDefault(first, 0xFFFFFFFF);
    second = orDefault(second, 0xF81F1F1F);
    // An odd size leaves a last row and column in the first colour: size 5 gives squares of 2, and
    // row 4 and column 4 stay plain. Size 1 gives no squares at all.
    const int half = size / 2;
    QImage tile(size, size, QImage::Format_ARGB32_Premultiplied);
    tile.fill(first);
    QPainter painter(&tile);
    // Source mode replaces the pixels. With the default blending, a translucent second colour such
    // as 0xF81F1F1F would mix with the first one beneath it.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(half, 0, half, half, second);
    painter.fillRect(0, half, half, half, second);
    painter.end();
    return QBrush(tile);
}

QBrush BackgroundManager::CreateCheckerboardBrushAlt(int size)
{
    return CreateCheckerboardBrush(QColor::fromRgba(0xFFEBEBEB), QColor::fromRgba(0xFF282828), size);
}

void BackgroundManager::SetBackground(MainViewModel* vm, int index)
{
    // Stored before the null check, so the choice is kept even when there is no view model to show
    // it.
    settings::live().setBgColorChoice(index);
    if (!vm)
        return;
    MainWindowViewModel* window = vm->MainWindow();
    // Both brushes are written in either case; otherwise the one used before the constrain setting
    // was switched would stay visible.
    if (core::backgroundGoesBehindImageOnly(uiSettings().IsConstrainBackgroundColorEnabled)) {
        window->setImageBackground(transparentBrush());
        window->setConstrainedImageBackground(GetBackgroundBrush(index));
    } else {
        window->setImageBackground(GetBackgroundBrush(index));
        window->setConstrainedImageBackground(transparentBrush());
    }
}

void BackgroundManager::SetBackground(MainViewModel* vm)
{
    SetBackground(vm, uiSettings().BgColorChoice);
}

void BackgroundManager::ChangeBackground(MainViewModel* vm)
{
    SetBackground(vm, core::nextBackgroundChoice(uiSettings().BgColorChoice));
}

QCoro::Task<void> BackgroundManager::ChangeBackgroundAsync(MainViewModel* vm)
{
    ChangeBackground(vm);
    // Starts after the new index is stored, so the save can include it, and the view has changed
    // before the wait.
    QCoro::Task<void> save = ServiceCalls::SaveSettingsAsync();
    co_await std::move(save);
}

} // namespace mervane::ui
