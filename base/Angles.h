#pragma once
// The one factor from degrees to radians. Every room turns points and arcs with it, so that a
// track turned by the editor, drawn by the picture and built by the constructors agrees to the
// last bit.

inline constexpr double kDegToRad = 0.017453292519943278;
