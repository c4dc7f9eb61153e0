#pragma once
// The memory of the plan picture, and one picture made ready ahead of need.
//
// A new plan's picture is tens of megabytes that its first clearing writes in full: the system
// hands out and zeroes every page, then the background colour goes over it. At start-up that is
// done on a helper thread, on a core the program and the display server leave free, while the
// program sets up its windows. The first clearing of a picture of that size takes it when it is
// done; otherwise the picture fills itself as always. Nothing ever waits for the helper.

#include <QColor>
#include <QImage>
#include <QSize>

// A picture of w × h pixels in the plan picture's format, not yet written (null when the memory
// cannot be had).
QImage allocatePlanPicture(int w, int h);

// Starts filling a picture of `size` with `colour` on a helper thread. A picture already waiting
// is given up first.
void preparePlanPicture(QSize size, const QColor& colour);

// When the prepared picture is done and has `picture`'s size and format, puts it in place of
// `picture`, filled with `colour` (filled again only when it was prepared in another); true then.
// The preparation is used up either way: one that is not done yet is given up, not waited for.
bool takePreparedPicture(QImage& picture, const QColor& colour);

// Whether the prepared picture is done (tests wait for it).
bool preparedPictureDone();

// Gives up a preparation that was not taken; its memory goes back when the helper stops.
void discardPreparedPicture();
