/*
 * Builds the count message, using the singular verb only for exactly one track: a count of 1 gives
 * "Es ist 1 Gleis(e) verlegt."
 */
#include "tools/TrackCount.h"

#include "plan/Plan.h"

QString trackCountText(const Plan& plan) {
  const int count = plan.CountTracks() + 1;
  return QStringLiteral("Es ") + (count == 1 ? QStringLiteral("ist ") : QStringLiteral("sind ")) +
         QString::number(count) + QStringLiteral(" Gleis(e) verlegt.");
}
