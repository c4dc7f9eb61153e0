#pragma once
// Heights in the 3D scene: the elements of a track with heights lie at the heights along its
// routes (linear along each, PlanHeights.h), and a thin post stands under every joint above the
// baseboard. Tracks whose points all lie at 0 are drawn as before.

#include <memory>

#include "render/TrackDrawing.h"

class OGLPicture;
class Plan;
struct TrackDef;

// View units per millimetre of height on the picture's surface (the surface's height is 2 units).
float viewUnitsPerMm(const OGLPicture& picture);

// The sink for track `index` of `plan` drawn with `def`: raising its elements into `picture`, or
// nullptr when the track lies flat (draw into `picture` itself).
std::unique_ptr<ThreeDSink> raisedTrackSink(OGLPicture& picture, const Plan* plan, int index, const TrackDef& def);

// A post from the baseboard up to every joint whose height is above 0.
void addSupportPosts(OGLPicture& picture, const Plan& plan);
