#pragma once
// "&Gleise zählen": how many tracks the plan holds, as a message.

#include <QString>

class Plan;

// "Es ist 1 Gleis(e) verlegt." / "Es sind N Gleis(e) verlegt."
QString trackCountText(const Plan& plan);
