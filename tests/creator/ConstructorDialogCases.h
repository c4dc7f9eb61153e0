/*
 * Shared fixtures for the constructor-dialog tests. Window holds a CreatorTable whose AddTrack
 * callback only counts calls, and opens a dialog for a new track or for an edit of a stored one.
 * KindCase gives one track per dialog kind with its gauge, side and typed fields. batchTrack sends
 * the same values through baueGleiseAusTabelle as a one-row semicolon CSV, which gives the track a
 * dialog must build. A test calls add or edit, then fill, then compares the table's last entry
 * with batchTrack.
 */
#pragma once
// What the constructor dialogs' model and widget tests share: a Kestrin window's table with the
// dialogs over it, and one track of each kind with the same track from the batch mode.

#include <gtest/gtest.h>

#include <vector>

#include "creator/ConstructorDialogModel.h"
#include "creator/CreatorTable.h"
#include "creator/LibraryBatch.h"

namespace dialog_cases {

// A Kestrin window's table with the dialogs over it, opening them as the window does.
struct Window {
  // table must be declared before dialogs, because members are built in declaration order and
  // dialogs takes table in its initializer.
  CreatorTable table;
  ConstructorDialogs dialogs{table};
  // Tests use this count to check that OK on a new track calls AddTrack exactly once, while an
  // edit or a cancel never calls it.
  int addTrackCalls = 0;

  // tracks sets the header's AllTracks, the number of stored definitions and HasTracks. With 0 the
  // table starts empty and HasTracks is false.
  explicit Window(int tracks = 0) {
    table.library = LibraryHeader{QStringLiteral("Test"), 1, QStringLiteral("0.9"), std::int16_t(tracks), 0, true};
    table.TrackDefs.resize(size_t(tracks));
    table.HasTracks = tracks > 0;
    // The callback captures this, so the count lands in this Window's field.
    table.AddTrack = [this] { ++addTrackCalls; };
  }
  ConstructorDialogModel& add(ConstructorKind kind) {
    // The dialog writes into the last entry, the work record. A table with tracks gets one
    // appended. A table without tracks is reset to a single blank TrackDef instead: Window(0).add
    // leaves one entry, Window(2).add leaves three.
    if (table.HasTracks)
      table.TrackDefs.emplace_back();
    else
      table.TrackDefs.assign(1, TrackDef{});
    auto& d = dialogs.dialog(kind);
    d.show();
    return d;
  }
  // An edit appends a blank work record after the stored definitions. It picks the dialog from the
  // stored Typ, and FillUp loads that definition into the fields before the dialog shows.
  ConstructorDialogModel& edit(int index) {
    table.Edit = true;
    table.EditIndex = index;
    table.TrackDefs.emplace_back();
    // Precondition: the stored Typ must map to a dialog kind, because the result of kindOfTyp is
    // dereferenced. The model test checks that TypSpezial maps to none.
    auto& d = dialogs.dialog(*kindOfTyp(table.TrackDefs[size_t(index)].Typ));
    d.FillUp(index);
    d.show();
    return d;
  }
};

struct KindCase {
  ConstructorKind kind;
  const char* csvKind;
  const char* spur;
  const char* side;  // "" for kinds without one
  // Typed values use a dot decimal, as typed; the helpers turn it into a comma where fields and
  // the CSV expect one.
  std::vector<std::pair<const char*, const char*>> felder;  // label without colon, text as typed
  // What an edit shows where it differs from the typed text (a track it cannot restore exactly).
  std::vector<std::pair<const char*, const char*>> beimBearbeiten = {};
};

// The same track through the batch mode.
inline TrackDef batchTrack(const KindCase& c) {
  // These are the batch CSV's parameter columns in a fixed order. Each column gets the case's
  // value for that label, or stays empty.
  const QStringList spalten = {"Länge", "Länge2", "Radius", "Radius2", "Winkel", "Winkel2",
                               "X Diff.", "Diff",  "XDiff",  "XDiff2"};
  QStringList row = {QString::fromUtf8(c.csvKind), QString::fromUtf8(c.spur), QString::fromUtf8(c.side),
                     QStringLiteral("12345"), QStringLiteral("Trenngleis")};
  for (const QString& s : spalten) {
    QString text;
    for (const auto& [label, value] : c.felder)
      if (s == QString::fromUtf8(label)) text = QString::fromUtf8(value).replace('.', ',');
    row << text;
  }
  // A header row and one data row, joined with ';' and encoded as UTF-8 because labels such as
  // "Länge" contain umlauts.
  const QByteArray csv = (QStringList{"kind", "spur", "side", "BestNr", "Bemerkung"} + spalten).join(';').toUtf8() +
                         "\n" + row.join(';').toUtf8() + "\n";
  const TabellenGleise t = baueGleiseAusTabelle(csv);
  // A parse error fails the current test with its first reason but does not stop the function. If
  // no track was built it returns a blank TrackDef, so the comparison that follows fails instead
  // of crashing.
  EXPECT_TRUE(t.fehler.empty()) << (t.fehler.empty() ? "" : qPrintable(t.fehler[0].grund));
  return t.gleise.empty() ? TrackDef{} : t.gleise[0];
}

// The function-local static is built once, so the returned reference stays valid for every test.
// beimBearbeiten lists values an edit shows differently: the Bogenweiche with Radius2 0 shows 600
// on edit.
inline const std::vector<KindCase>& kindCases() {
  static const std::vector<KindCase> cases = {
      {ConstructorKind::Gerade, "Gerade", "H0", "", {{"Länge", "100"}}},
      {ConstructorKind::Flexible, "Flexible", "N", "", {{"Länge", "250.5"}}},
      {ConstructorKind::Kurve, "Kurve", "H0", "", {{"Radius", "360"}, {"Winkel", "30"}}},
      {ConstructorKind::Weiche, "Weiche", "H0", "Rechts",
       {{"Länge", "188"}, {"Radius", "437"}, {"Winkel", "15"}, {"X Diff.", "0"}}},
      {ConstructorKind::Weiche, "Weiche", "TT", "Links",
       {{"Länge", "166"}, {"Radius", "310"}, {"Winkel", "15"}, {"X Diff.", "12"}}},
      {ConstructorKind::Bogenweiche, "Bogenweiche", "H0", "Links",
       {{"Radius", "437"}, {"Diff", "50"}, {"Winkel", "30"}, {"Radius2", "360"}}},
      {ConstructorKind::Bogenweiche, "Bogenweiche", "H0", "Rechts",
       {{"Radius", "600"}, {"Diff", "0"}, {"Winkel", "20"}, {"Radius2", "0"}},
       {{"Radius2", "600"}}},
      {ConstructorKind::YWeiche, "Y-Weiche", "H0", "", {{"Radius", "437"}, {"Winkel", "30"}}},
      {ConstructorKind::Dreiwegweiche, "Dreiwegweiche", "H0", "",
       {{"Länge", "188"}, {"Radius", "437"}, {"Winkel", "12"}, {"Winkel2", "15"}, {"Radius2", "500"},
        {"XDiff", "0"}, {"XDiff2", "20"}}},
      {ConstructorKind::Kreuzungsweiche, "Kreuzungsweiche", "H0", "",
       {{"Länge", "200"}, {"Radius", "746.4102"}, {"Winkel", "15"}}},
      {ConstructorKind::Doppelkreuzungsweiche, "Doppelkreuzungsweiche", "H0", "",
       {{"Länge", "200"}, {"Radius", "500"}, {"Winkel", "15"}},
       {{"Radius", "746,4102"}}},
      {ConstructorKind::Kreuzung, "Kreuzung", "H0", "", {{"Länge", "100"}, {"Länge2", "150"}, {"Winkel", "30"}},
       {{"Länge2", "100"}}},
  };
  return cases;
}

// A failed ASSERT returns only from fill, not from the calling test. Callers therefore check
// okEnabled and the table afterwards.
inline void fill(ConstructorDialogModel& d, const KindCase& c) {
  ASSERT_TRUE(d.chooseSpur(QString::fromUtf8(c.spur)));
  // The first character of side is nonzero only for a nonempty side string, so kinds without a
  // side skip the button press.
  if (*c.side) {
    ASSERT_EQ(d.press(QString::fromUtf8(c.side)), PressResult::Done);
  }
  for (const auto& [label, text] : c.felder) ASSERT_TRUE(d.type(QString::fromUtf8(label), QString::fromUtf8(text), false));
  // Order number and remark are typed unchecked, matching the BestNr and Bemerkung columns that
  // batchTrack writes.
  d.type(QStringLiteral("Best.Nr."), QStringLiteral("12345"), false);
  d.type(QStringLiteral("Bemerkung"), QStringLiteral("Trenngleis"), false);
}

}  // namespace dialog_cases
