#pragma once
// The memory of the plan picture, and one picture made ready ahead of need.
//
// A new plan's picture is tens of megabytes that its first clearing writes in full: the system
// hands out and zeroes every page, then the background colour goes over it. At start-up that is
// done once on a helper thread while the program sets up its windows; the first clearing of a
// picture of that size then takes it instead of writing its own.

#include <QColor>
#include <QImage>
#include <QSize>

// A picture of w × h pixels in the plan picture's format, not yet written (null when the memory
// cannot be had).
QImage allocatePlanPicture(int w, int h);

// Starts filling a picture of `size` with `colour` on a helper thread. A picture already waiting
// is given up first.
void preparePlanPicture(QSize size, const QColor& colour);

// When a prepared picture of `picture`'s size and format is waiting, waits for it and puts it in
// place of `picture`, filled with `colour` (filled again only when it was prepared in another);
// true then. A prepared picture is taken once. False when there is none or it does not fit.
bool takePreparedPicture(QImage& picture, const QColor& colour);

// Gives up a picture that was prepared but not taken (its memory goes back at once).
void discardPreparedPicture();
