#pragma once

#include "plan/PictureReader.h"

#include <functional>

class QWidget;

// Opens a picture file for the window. A PDF of several pages first asks for the page.
// The reading itself (metafile playback, PDF rendering, decoding a large picture) runs on
// a worker thread under the hourglass, while the window goes on painting; Esc gives up.
class PictureLoader {
public:
    // The picture or its message; cancelled when the user gave up.
    static PictureReader::ReadResult load(const QString& fileName, QWidget* parent = nullptr);

    // Runs work on a worker thread and waits for it without holding up painting. Input
    // other than Esc is held back meanwhile, so that nothing else starts. False when Esc
    // ended the wait: a decoding helper the work started is killed at once, and the rest of
    // the work finishes unseen, so it must own what it touches.
    static bool runAside(const std::function<void()>& work);
};
