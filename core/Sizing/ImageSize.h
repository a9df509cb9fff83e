// How large the current image (or pair of images) is drawn, and what the layout around it needs.
// Device-independent units; not-a-number in a scroll-viewer size means automatic size.
#pragma once

namespace mervane::core {

struct ImageSize
{
    // The widest the title text in the title bar may be.
    double TitleMaxWidth = 0;
    // Display size before rotation; side by side: the combined width and the common height.
    double Width = 0;
    double Height = 0;
    double ScrollViewerWidth = 0;
    double ScrollViewerHeight = 0;
    // The second image's display width side by side; 0 for one image.
    double SecondaryWidth = 0;
    // Room kept below the image for the bottom gallery; 0 when it is not shown.
    double Margin = 0;
    // Scale factor from the image's pixels to its display size.
    double AspectRatio = 0;
};

} // namespace mervane::core
