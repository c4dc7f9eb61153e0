#pragma once
// The pointer position display: plan units to the centimetre text of the main window's labels.

#include <QPointF>
#include <QString>

// "308,5 cm"; a text longer than 8 characters keeps its first 5 characters before " cm".
QString pointerPositionText(double planUnits);

// Plan position of a pixel of the plan picture at the given zoom.
inline QPointF planPointFromPicture(QPointF pixel, double zoomX, double zoomY) {
  return {pixel.x() / (zoomX == 0 ? 1 : zoomX), pixel.y() / (zoomY == 0 ? 1 : zoomY)};
}
// Plan position of a pointer over a track's hit image whose rectangle starts at `imageTopLeft`.
inline QPointF planPointFromHitImage(QPointF screenOffset, QPointF imageTopLeft, double zoomX, double zoomY) {
  return planPointFromPicture(screenOffset, zoomX, zoomY) + imageTopLeft;
}
