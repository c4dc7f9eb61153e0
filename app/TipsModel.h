#pragma once
// "Tips für die Bedienung": the tip of the day, its counter and the check box for the next start.

#include <QString>
#include <cstdint>

struct AppSettings;

class TipsModel {
 public:
  static constexpr int kTipCount = 22;
  // Tip `index` (0 to kTipCount - 1); each completes "Wussten Sie schon...".
  static QString tipText(int index);

  // Opens at `TipNumber`; a number outside the table starts at the first tip.
  explicit TipsModel(const AppSettings& settings);

  int index = 0;
  bool showAtStart = true;  // "Beim nächstem Programmstart anzeigen"

  QString text() const { return tipText(index); }
  // "Tipp 3 von 22"
  QString counter() const;
  // ">>>" and "<<<", wrapping at both ends.
  void next();
  void previous();
  // "&Schließen": the check box and the tip to show next go into the settings.
  void close(AppSettings& settings) const;
};
