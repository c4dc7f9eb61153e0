#pragma once
// The picture of Kestrin's previews without a widget: the definition centred as the preview
// control places it, sleepers left out, everything else nearly black on white.

#include <QImage>
#include <QSize>

#include "libraries/TrackDef.h"

// nullptr or a definition that is not valid: a white picture (the control shows its label).
QImage kestrinPreviewImage(const TrackDef* def, QSize size);
