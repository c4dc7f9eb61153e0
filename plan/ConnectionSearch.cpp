#include "plan/ConnectionSearch.h"

#include <cmath>


double captureHalfWidth(std::int32_t conToleranz) { return double(std::int64_t(conToleranz) * 4) / 10.0; }

float raisedDirection(float trackWinkel, float pointWinkel) {
  float e = trackWinkel - pointWinkel;
  if (!std::isfinite(e)) return e;
  // Raised step by step as the rule says; a value that many turns below zero (only from damaged
  // files) is raised in one go, where step-by-step float additions could stall.
  if (e < -180.0f * 64) e += 180.0f * std::ceil(-e / 180.0f);
  while (e < 0) e += 180.0f;
  return e;
}

bool directionsAgree(float e, float f) {
  if (!std::isfinite(e) || !std::isfinite(f)) return false;
  const float d = e - f;
  return std::fabs(d) < 3.0f || std::fabs(d - 180.0f) < 3.0f || std::fabs(d + 180.0f) < 3.0f;
}

namespace {
constexpr double kCellLimit = 1e15;  // far beyond any plan; keeps the cell number exact
}

std::uint64_t ConnectionIndex::key(std::int64_t cx, std::int64_t cy) {
  return (std::uint64_t(cx) * 0x9E3779B97F4A7C15ull) ^ std::uint64_t(cy);
}

std::int64_t ConnectionIndex::cell(double v) const {
  // Monotonic in v, so a point inside the square never falls outside the cells searched.
  double c = std::floor(v / cellSize_);
  if (c < -kCellLimit) c = -kCellLimit;
  if (c > kCellLimit) c = kCellLimit;
  return std::int64_t(c);
}

ConnectionIndex::ConnectionIndex(const std::vector<Track>& tracks, double h) : h_(h), cellSize_(h > 0 ? 2 * h : 1) {
  if (!(h > 0)) return;  // nothing can meet
  cells_.reserve(qsizetype(tracks.size()) * 2);
  for (std::size_t j = 0; j < tracks.size(); ++j) {
    const Track& t = tracks[j];
    for (int k = 0; k <= t.AnzahlMpoints && k < Track::kMaxPoints; ++k) {
      const float px = t.absX(k);
      const float py = t.absY(k);
      if (!std::isfinite(px) || !std::isfinite(py)) continue;  // never inside any square
      cells_[key(cell(px), cell(py))].push_back(std::uint32_t(j) * 8 + std::uint32_t(k));
    }
  }
}

void ConnectionIndex::candidates(float qx, float qy, std::vector<std::pair<int, int>>& out) const {
  if (!(h_ > 0) || !std::isfinite(qx) || !std::isfinite(qy)) return;
  const std::int64_t x0 = cell(double(qx) - h_), x1 = cell(double(qx) + h_);
  const std::int64_t y0 = cell(double(qy) - h_), y1 = cell(double(qy) + h_);
  for (std::int64_t cx = x0; cx <= x1; ++cx)
    for (std::int64_t cy = y0; cy <= y1; ++cy) {
      auto it = cells_.constFind(key(cx, cy));
      if (it == cells_.constEnd()) continue;
      for (std::uint32_t e : *it) out.emplace_back(int(e / 8), int(e % 8));
    }
}
