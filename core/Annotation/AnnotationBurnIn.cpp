#include "core/Annotation/AnnotationBurnIn.h"

#include "core/Annotation/AnnotationFootprint.h"
#include "core/Annotation/ImageAnnotationRenderer.h"
#include "core/Imaging/MagickSetup.h"
#include "core/Infrastructure/ParallelLoop.h"

#include <Magick++.h>

#include <condition_variable>
#include <cstring>
#include <exception>
#include <functional>
#include <limits>
#include <mutex>
#include <queue>
#include <stdexcept>

namespace mervane::core {
namespace {

// The side of the cells in which pieces are looked up for overlaps.
constexpr int LookupCell = 256;

// A part of a mark's drawing: the pixels it reads and those it changes. Most pieces draw on their
// own rectangle; a blur that comes in tiles first keeps its whole region as it was (a copy that reads
// and changes nothing), and each tile then reads that copy beyond its own rectangle.
struct Piece
{
    std::size_t mark = 0;
    QRect rect;
    bool copiesRegion = false;
    // The pieces that wait for this one.
    std::vector<std::size_t> next;
    int waiting = 0;
    // Estimated work, of this piece and then of the longest chain of pieces that wait for it.
    double work = 0;
    double chain = 0;
};

// The imaging library's work on a piece in microseconds, roughly, so that the pieces on which most
// work waits start first: a part for each pixel, by the effect, and for an outline a part for its
// path.
double estimatedWork(const ImageAnnotation& a, const QRect& rect, bool copiesRegion)
{
    const double pixels = double(rect.width()) * double(rect.height());
    if (copiesRegion)
        return 0.005 * pixels;
    switch (a.Tool) {
    case AnnotationTool::Mosaic: {
        const int reach = AnnotationFootprint::effectReach(a);
        const double window = double(rect.width() + 2 * reach) * double(rect.height() + 2 * reach);
        return (reach > 0 ? 0.3 * window : 0.05 * pixels) + (a.hasPoints() ? 0.4 * pixels : 0);
    }
    case AnnotationTool::Text:
        return 0.3 * pixels;
    case AnnotationTool::Ellipse:
        // About one point of the path for each pixel of the larger radius and turn.
        return 1.5 * 2 * 3.14159 * std::max(std::abs(a.X2 - a.X1), std::abs(a.Y2 - a.Y1)) / 2 + 0.09 * pixels;
    default:
        return 50 + 0.09 * pixels;
    }
}

// Every mark's pieces, in list order; the stroke colour of each mark is checked on the way, as a mark
// drawn alone checks it before a pixel changes.
std::vector<Piece> piecesOf(const std::vector<ImageAnnotation>& annotations, QSize size)
{
    // Tiles of a blurred region blur more pixels than the region, to be blurred at once: with few
    // processors the region is blurred whole.
    const bool tileBlurs = ParallelLoop::workersFor(std::numeric_limits<std::size_t>::max()) >= 4;
    std::vector<Piece> pieces;
    for (std::size_t mark = 0; mark < annotations.size(); ++mark) {
        const ImageAnnotation& a = annotations[mark];
        ImageAnnotationRenderer::ToMagickColor(a.StrokeColor);
        QList<QRect> rects;
        if (a.Tool == AnnotationTool::Text) {
            const QRect bounds = ImageAnnotationRenderer::textBounds(a, size).intersected(QRect(QPoint(0, 0), size));
            if (!bounds.isEmpty())
                rects.append(bounds);
        } else {
            rects = AnnotationFootprint::of(a, size);
            if (!tileBlurs && a.Tool == AnnotationTool::Mosaic && !a.hasPoints() && rects.size() > 1)
                rects = { AnnotationFootprint::effectRegion(a, size) };
        }
        const std::size_t first = pieces.size();
        if (rects.size() > 1 && AnnotationFootprint::effectReach(a) > 0) {
            const QRect region = AnnotationFootprint::effectRegion(a, size);
            pieces.push_back({ mark, region, true, {}, 0, estimatedWork(a, region, true) });
        }
        for (const QRect& rect : rects) {
            pieces.push_back({ mark, rect, false, {}, 0, estimatedWork(a, rect, false) });
            if (pieces[first].copiesRegion) {
                pieces[first].next.push_back(pieces.size() - 1);
                ++pieces.back().waiting;
            }
        }
    }
    return pieces;
}

// Each piece waits for the pieces of earlier marks that overlap it (those of one mark never do, but
// for a region's copy, which its tiles wait for): what one changes, or reads, the other must not
// read, or change, before it.
void linkOverlaps(std::vector<Piece>& pieces, QSize size)
{
    const int columns = (size.width() + LookupCell - 1) / LookupCell;
    const int rows = (size.height() + LookupCell - 1) / LookupCell;
    std::vector<std::vector<std::size_t>> cells(std::size_t(columns) * std::size_t(rows));
    std::vector<std::size_t> linkedTo(pieces.size(), std::numeric_limits<std::size_t>::max());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        Piece& piece = pieces[i];
        const QRect& r = piece.rect;
        for (int row = r.top() / LookupCell; row <= r.bottom() / LookupCell; ++row) {
            for (int column = r.left() / LookupCell; column <= r.right() / LookupCell; ++column) {
                std::vector<std::size_t>& cell = cells[std::size_t(row) * std::size_t(columns) + std::size_t(column)];
                for (const std::size_t earlier : cell) {
                    // Two copies of a region both only read.
                    if (linkedTo[earlier] == i || pieces[earlier].mark == piece.mark
                        || !pieces[earlier].rect.intersects(r) || (pieces[earlier].copiesRegion && piece.copiesRegion))
                        continue;
                    linkedTo[earlier] = i;
                    pieces[earlier].next.push_back(i);
                    ++piece.waiting;
                }
                cell.push_back(i);
            }
        }
    }
}

// The picture's pixels as the threads share them (QImage itself is not for several threads).
struct Canvas
{
    uchar* base;
    qsizetype stride;
    QSize size;
    bool opaque;
};

// A region copied as it is, for the tiles of its blur.
void copyRegion(const Canvas& canvas, const QRect& r, std::vector<uchar>& copy)
{
    const std::size_t row = std::size_t(r.width()) * 4;
    copy.resize(row * std::size_t(r.height()));
    for (int y = 0; y < r.height(); ++y)
        std::memcpy(
            copy.data() + row * std::size_t(y), canvas.base + (r.top() + y) * canvas.stride + r.left() * 4, row);
}

// A piece drawn on its own copy by the imaging library (the bytes of both formats are B, G, R, A)
// and put back.
void drawPiece(const Canvas& canvas, const ImageAnnotation& a, const QRect& r, const MosaicSource* source,
    std::vector<uchar>& pixels)
{
    uchar* const base = canvas.base;
    const qsizetype stride = canvas.stride;
    const std::size_t row = std::size_t(r.width()) * 4;
    pixels.resize(row * std::size_t(r.height()));
    for (int y = 0; y < r.height(); ++y)
        std::memcpy(pixels.data() + row * std::size_t(y), base + (r.top() + y) * stride + r.left() * 4, row);
    Magick::Image piece(std::size_t(r.width()), std::size_t(r.height()), "BGRA", Magick::CharPixel, pixels.data());
    piece.quiet(true);
    if (canvas.opaque)
        piece.matte(false);
    ImageAnnotationRenderer::Apply(piece, a, r.topLeft(), canvas.size, source);
    piece.write(0, 0, std::size_t(r.width()), std::size_t(r.height()), "BGRA", Magick::CharPixel, pixels.data());
    for (int y = 0; y < r.height(); ++y)
        std::memcpy(base + (r.top() + y) * stride + r.left() * 4, pixels.data() + row * std::size_t(y), row);
}

} // namespace

void AnnotationBurnIn::burn(QImage& picture, const std::vector<ImageAnnotation>& annotations, std::stop_token token)
{
    if (picture.isNull())
        return;
    if (token.stop_requested())
        throw std::runtime_error("The save was cancelled.");
    ensureMagickInitialized();
    std::vector<Piece> pieces = piecesOf(annotations, picture.size());
    if (pieces.empty())
        return;
    if (picture.format() != QImage::Format_RGB32 && picture.format() != QImage::Format_ARGB32)
        picture = picture.convertToFormat(picture.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (picture.isNull())
        throw std::bad_alloc();
    const Canvas canvas { picture.bits(), picture.bytesPerLine(), picture.size(),
        picture.format() == QImage::Format_RGB32 };
    linkOverlaps(pieces, picture.size());
    // Pieces wait only for pieces before them.
    for (std::size_t i = pieces.size(); i-- > 0;) {
        double longest = 0;
        for (const std::size_t n : pieces[i].next)
            longest = std::max(longest, pieces[n].chain);
        pieces[i].chain = pieces[i].work + longest;
    }

    std::mutex mutex;
    std::condition_variable changed;
    // The ready piece with the longest chain first; the earlier one of equals.
    const auto later = [&pieces](std::size_t a, std::size_t b) {
        return pieces[a].chain != pieces[b].chain ? pieces[a].chain < pieces[b].chain : a > b;
    };
    std::priority_queue<std::size_t, std::vector<std::size_t>, decltype(later)> ready(later);
    // The regions kept for blurs in tiles, by mark.
    std::vector<std::vector<uchar>> regions(annotations.size());
    std::vector<MosaicSource> sources(annotations.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (pieces[i].waiting == 0)
            ready.push(i);
    }
    std::size_t finished = 0;
    // The earliest mark that failed: its pieces and those of later marks are left undrawn.
    std::size_t failedMark = std::numeric_limits<std::size_t>::max();
    std::exception_ptr failure;
    const std::size_t workers = ParallelLoop::workersFor(pieces.size());
    ParallelLoop::run(workers, int(workers), [&](std::size_t, std::size_t) {
        std::vector<uchar> pixels;
        std::unique_lock lock(mutex);
        for (;;) {
            changed.wait(lock, [&] { return !ready.empty() || finished == pieces.size(); });
            if (ready.empty())
                return;
            const std::size_t i = ready.top();
            ready.pop();
            const Piece& piece = pieces[i];
            const bool wanted = piece.mark < failedMark;
            lock.unlock();
            std::exception_ptr error;
            if (wanted) {
                try {
                    if (token.stop_requested())
                        throw std::runtime_error("The save was cancelled.");
                    if (piece.copiesRegion) {
                        copyRegion(canvas, piece.rect, regions[piece.mark]);
                        sources[piece.mark] = { regions[piece.mark].data(), qsizetype(piece.rect.width()) * 4,
                            piece.rect, canvas.opaque };
                    } else {
                        const MosaicSource& source = sources[piece.mark];
                        drawPiece(
                            canvas, annotations[piece.mark], piece.rect, source.pixels ? &source : nullptr, pixels);
                    }
                } catch (...) {
                    error = std::current_exception();
                }
            }
            lock.lock();
            if (error && piece.mark < failedMark) {
                failedMark = piece.mark;
                failure = error;
            }
            for (const std::size_t n : piece.next) {
                if (--pieces[n].waiting == 0)
                    ready.push(n);
            }
            ++finished;
            changed.notify_all();
        }
    });
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace mervane::core
