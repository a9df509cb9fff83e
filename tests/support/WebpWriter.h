// Builds animated WebP files for the tests, hostile ones included: the canvas the container
// announces need not match the frames, so a file of a few hundred bytes can claim a canvas of
// gigabytes.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <vector>

namespace mervane::test {

// An animated WebP: a VP8X header with the animation flag and the given canvas, a looping ANIM
// chunk and one ANMF chunk per frame at the top-left corner, each frame encoded losslessly by Qt.
QByteArray animatedWebp(QSize canvas, const std::vector<QImage>& frames, int durationMs = 100);

} // namespace mervane::test
