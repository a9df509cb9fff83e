// Burns annotations into a picture in memory, in list order as far as anyone can see: each mark is
// cut into its pieces (AnnotationFootprint, a text's box), every piece is drawn by the imaging
// library on its own copy and put back, and a piece waits only for the pieces of earlier marks that
// overlap it. So pieces of different marks that lie apart are drawn at once, on up to one thread for
// each processor.
//
// Every failure throws std::runtime_error with a message for the user: the first mark in the list
// that fails gives its error (an unreadable colour), or a stop requested before a piece is drawn.
// The picture is then partly drawn and should be dropped.
#pragma once

#include "core/Annotation/ImageAnnotation.h"

#include <QImage>

#include <stop_token>
#include <vector>

namespace mervane::core {

class AnnotationBurnIn
{
public:
    // `picture` becomes Format_RGB32 or Format_ARGB32 if it is neither and a mark touches it.
    static void burn(QImage& picture, const std::vector<ImageAnnotation>& annotations, std::stop_token token = {});
};

} // namespace mervane::core
