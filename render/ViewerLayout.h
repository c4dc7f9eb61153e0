#pragma once
// Layout and centring of the track preview control: where the picture, the scroll bars and the
// corner filler go, and where a definition is drawn so that it sits centred or scrolls.

#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>

#include "libraries/TrackDef.h"

// The label over the picture when no definition is shown.
inline const QString kNoTrackLabel = QStringLiteral("Kein Gleis ausgewählt");

struct ViewerGeometry {
  QRect picture, hbar, vbar, corner, label;
  int hLargeChange = 1;
  int vLargeChange = 1;
};

// Which scroll bars a picture needs.
struct ScrollBarsNeeded {
  bool needH = false;
  bool needV = false;
};

// Layout for a control of size `control` with the given scroll bar thicknesses.
ViewerGeometry viewerLayout(QSize control, int vbarWidth, int hbarHeight, ScrollBarsNeeded bars = {});

struct ViewerState {
  bool showLabel = true;  // "Kein Gleis ausgewählt"
  ScrollBarsNeeded bars;
  ViewerGeometry geometry;
  QPointF origin;      // pixels
  int hMaximum = 0;
  int vMaximum = 0;
  QSize imageSize;     // the picture's drawing area, at least the visible picture
};

// Refresh of the control for definition `def` (nullptr: none).
// `currentPicture` is the picture's size before this refresh.
ViewerState viewerRefresh(const TrackDef* def, QSize control, QSize currentPicture, int vbarWidth, int hbarHeight);
