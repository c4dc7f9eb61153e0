// The constructor dialogs' models: typing, completion, the gauge, the buttons, and OK and Cancel
// on the window's table.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <map>

#include "ConstructorDialogCases.h"
#include "libraries/Spuren.h"

using namespace dialog_cases;

// While typing, each dialog writes its track into the table's last entry. That entry must equal
// the batch mode's track for the same values, and the preview must show the same definition.
TEST(ConstructorDialogModel, EachKindBuildsTheBatchModesTrackAndOkAddsIt) {
  for (const KindCase& c : kindCases()) {
    SCOPED_TRACE(c.csvKind);
    Window w;
    auto& d = w.add(c.kind);
    EXPECT_FALSE(d.okEnabled()) << "fields start at 0";
    fill(d, c);
    ASSERT_TRUE(d.okEnabled());
    const TrackDef expected = batchTrack(c);
    EXPECT_EQ(w.table.TrackDefs.back(), expected);
    ASSERT_NE(d.previewDefinition(), nullptr);
    EXPECT_EQ(*d.previewDefinition(), expected);

    // OK confirms the work record: one track, AllTracks 1, HasTracks and GotTrack set, and
    // AddTrack called once.
    EXPECT_EQ(d.press(QStringLiteral("&OK")), PressResult::Done);
    EXPECT_FALSE(d.isOpen());
    // One entry rather than two, because add on a table without tracks replaced the entries with a
    // single work record.
    ASSERT_EQ(w.table.TrackDefs.size(), 1u);
    EXPECT_EQ(w.table.library.AllTracks, 1);
    EXPECT_TRUE(w.table.HasTracks);
    EXPECT_TRUE(w.table.GotTrack);
    EXPECT_EQ(w.addTrackCalls, 1);
    EXPECT_EQ(w.table.TrackDefs[0], expected);

    // Editing it shows the typed values again (numbers as the fields show them).
    auto& e = w.edit(0);
    EXPECT_TRUE(w.table.Edit);
    for (const auto& [label, text] : c.felder) {
      // The expected text is the typed text with its dot turned into a comma, unless
      // beimBearbeiten gives another text for that label.
      QString shown = QString::fromUtf8(text).replace('.', ',');
      for (const auto& [l, t] : c.beimBearbeiten)
        if (QByteArray(l) == label) shown = QString::fromUtf8(t);
      EXPECT_EQ(e.field(QString::fromUtf8(label))->text, shown) << label;
    }
    // The stored texts without the blanks that fill them up.
    EXPECT_EQ(e.field(QStringLiteral("Best.Nr."))->text, QStringLiteral("12345"));
    EXPECT_EQ(e.field(QStringLiteral("Bemerkung"))->text, QStringLiteral("Trenngleis"));
    EXPECT_EQ(Spuren()[size_t(e.spur())].Name, QString::fromUtf8(c.spur));
    if (*c.side) {
      EXPECT_EQ(e.side(), QString::fromUtf8(c.side) == "Links" ? Seite::Links : Seite::Rechts);
    }
    // The rebuilt track is compared only for cases without differing edit text, plus both
    // Bogenweiche cases. The other cases with differing edit text are left out of this comparison.
    if (c.beimBearbeiten.empty() || c.kind == ConstructorKind::Bogenweiche) {
      EXPECT_EQ(w.table.TrackDefs.back(), expected) << "the edit rebuilds the same track";
    }
  }
}

// Gerade and Flexible share the form frmGerade but keep their own titles. chooserItem followed by
// kindOfChooserItem must give back every kind.
TEST(ConstructorDialogModel, TitlesAndForms) {
  Window w;
  const std::vector<std::tuple<ConstructorKind, const char*, const char*>> rows = {
      {ConstructorKind::Gerade, "frmGerade", "Gerade konstruieren"},
      {ConstructorKind::Flexible, "frmGerade", "Flexible konstruieren"},
      {ConstructorKind::Kurve, "frmKurve", "Kurve konstruieren"},
      {ConstructorKind::Weiche, "frmWeiche", "Weiche konstruieren"},
      {ConstructorKind::Bogenweiche, "frmBogenweiche", "Bogenweiche konstruieren"},
      {ConstructorKind::YWeiche, "frmYWeiche", "Y-Weiche konstruieren"},
      {ConstructorKind::Dreiwegweiche, "frmDreiwegweiche", "Dreiwegweiche konstruieren"},
      {ConstructorKind::Kreuzungsweiche, "frmKreuzungsweiche", "Kreuzungsweiche kontruieren"},
      {ConstructorKind::Doppelkreuzungsweiche, "frmDoppelkreuzungsweiche", "Doppelkreuzungsweiche konstruieren"},
      {ConstructorKind::Kreuzung, "frmKreuzung", "Kreuzung konstruieren"},
  };
  for (const auto& [kind, form, title] : rows) {
    auto& d = w.add(kind);
    EXPECT_EQ(d.formName(), QString::fromUtf8(form));
    EXPECT_EQ(d.title(), QString::fromUtf8(title));
    EXPECT_EQ(kindOfChooserItem(chooserItem(kind)), kind);
    // Cancelling leaves no dialog open before the next kind is added.
    d.press(QStringLiteral("Abbrechen"));
  }
  // The chooser text with blanks, "Y - Weiche", also maps to YWeiche.
  EXPECT_EQ(kindOfChooserItem(QStringLiteral("Y - Weiche")), ConstructorKind::YWeiche);
  EXPECT_FALSE(kindOfTyp(TypSpezial));
  // The same straight dialog stores Typ 1 or 2 by its title.
  auto& flex = w.add(ConstructorKind::Flexible);
  flex.type(QStringLiteral("Länge"), QStringLiteral("100"), false);
  EXPECT_EQ(w.table.TrackDefs.back().Typ, TypFlexible);
  // Asking dialogs for Gerade returns the same object and switches it to the Gerade title, so the
  // next typed length stores TypGerade.
  EXPECT_EQ(&flex, &w.dialogs.dialog(ConstructorKind::Gerade));
  flex.type(QStringLiteral("Länge"), QStringLiteral("90"), false);
  EXPECT_EQ(w.table.TrackDefs.back().Typ, TypGerade);
}

TEST(ConstructorDialogModel, NumberFieldsTakeDigitsAndCommaOnly) {
  Window w;
  auto& d = w.add(ConstructorKind::Kurve);
  // Only digits and commas survive, and a dot becomes a comma: "3a6-0.5x" gives "360,5". Field
  // lookup accepts the label with or without its colon.
  d.type(QStringLiteral("Radius"), QStringLiteral("3a6-0.5x"), false);
  EXPECT_EQ(d.field(QStringLiteral("Radius:"))->text, QStringLiteral("360,5"));
  // Pasted text goes through the same filter.
  d.edit(QStringLiteral("Winkel"), QStringLiteral("-1 2.5°"), 7);
  EXPECT_EQ(d.field(QStringLiteral("Winkel"))->text, QStringLiteral("12,5"));
  EXPECT_EQ(d.field(QStringLiteral("Winkel"))->caret, 4);
  EXPECT_TRUE(d.okEnabled());
  // Editing inside the text: caret, Home, Delete, Backspace.
  d.key(QStringLiteral("Winkel"), DialogKey::Home);
  // Home then Delete removes the first character: "12,5" becomes "2,5".
  d.key(QStringLiteral("Winkel"), DialogKey::Delete);
  EXPECT_EQ(d.field(QStringLiteral("Winkel"))->text, QStringLiteral("2,5"));
  d.key(QStringLiteral("Winkel"), DialogKey::End);
  // Two Backspaces from the end remove "5" and ",", leaving "2", which the work record stores as
  // Winkel 2.0.
  d.key(QStringLiteral("Winkel"), DialogKey::Backspace);
  d.key(QStringLiteral("Winkel"), DialogKey::Backspace);
  EXPECT_EQ(d.field(QStringLiteral("Winkel"))->text, QStringLiteral("2"));
  EXPECT_EQ(w.table.TrackDefs.back().Winkel, 2.0f);
  // With true the text is inserted at the caret, here after "2", giving "20". With false it
  // replaces the whole field.
  d.type(QStringLiteral("Winkel"), QStringLiteral("0"), true);
  EXPECT_EQ(d.field(QStringLiteral("Winkel"))->text, QStringLiteral("20"));
}

// Each row breaks a valid curve: no radius, a zero angle, two commas, or a lone comma. OK must
// then refuse, the work record must hold no lines or arcs, and the preview must keep the last
// valid picture, marked as not current.
TEST(ConstructorDialogModel, InvalidInputDisablesOkAndKeepsThePicture) {
  struct Row {
    const char* label;
    const char* text;
  };
  const Row rows[] = {{"Radius", ""}, {"Winkel", "0"}, {"Radius", "1,2,3"}, {"Winkel", ","}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    Window w;
    auto& d = w.add(ConstructorKind::Kurve);
    d.type(QStringLiteral("Radius"), QStringLiteral("360"), false);
    d.type(QStringLiteral("Winkel"), QStringLiteral("30"), false);
    ASSERT_TRUE(d.okEnabled());
    const TrackDef shown = *d.previewDefinition();
    // Select all and type the text (nothing: delete the selection), as a paste would.
    d.type(QString::fromUtf8(r.label), QString(), false);
    d.key(QString::fromUtf8(r.label), DialogKey::Delete);
    d.edit(QString::fromUtf8(r.label), QString::fromUtf8(r.text), 0);
    EXPECT_FALSE(d.okEnabled());
    EXPECT_EQ(d.press(QStringLiteral("OK")), PressResult::Disabled);
    EXPECT_TRUE(d.isOpen());
    EXPECT_EQ(w.table.TrackDefs.back().AnzahlLinien, 0);
    EXPECT_EQ(w.table.TrackDefs.back().AnzahlBogen, 0);
    EXPECT_EQ(*d.previewDefinition(), shown);
    EXPECT_FALSE(d.previewIsCurrent());
  }
  // A radius smaller than the gauge (5 mm in gauge II).
  Window w;
  auto& d = w.add(ConstructorKind::Kurve);
  // Radius 5 and angle 30 are both well-formed, so only the gauge check is left to disable OK.
  d.chooseSpur(QStringLiteral("II"));
  d.type(QStringLiteral("Radius"), QStringLiteral("5"), false);
  d.type(QStringLiteral("Winkel"), QStringLiteral("30"), false);
  EXPECT_FALSE(d.okEnabled());
}

// Remark completion picks a preset that starts with the typed text, case-sensitive, and selects
// the completed rest.
TEST(ConstructorDialogModel, RemarkCompletesLiteralCaseSensitivePrefixes) {
  Window w;
  auto& d = w.add(ConstructorKind::Gerade);
  const QString b = QStringLiteral("Bemerkung");
  d.type(b, QStringLiteral("T"), false);
  EXPECT_EQ(d.field(b)->text, QStringLiteral("Trenngleis"));
  EXPECT_EQ(d.field(b)->selectedText(), QStringLiteral("renngleis"));
  // Typing on replaces the selection and completes again.
  d.type(b, QStringLiteral("r"), true);
  EXPECT_EQ(d.field(b)->text, QStringLiteral("Trenngleis"));
  EXPECT_EQ(d.field(b)->selectedText(), QStringLiteral("enngleis"));
  // A key that only moves the caret over a whole item keeps caret and selection.
  d.key(b, DialogKey::Home);
  EXPECT_EQ(d.field(b)->caret, 0);
  EXPECT_EQ(d.field(b)->selectedText(), QString());
  d.key(b, DialogKey::End);
  // After End the typed blank gives "Trenngleis ", which no preset extends, so the text stays as
  // typed.
  d.type(b, QStringLiteral(" "), true);
  EXPECT_EQ(d.field(b)->text, QStringLiteral("Trenngleis "));
  d.type(b, QStringLiteral("Tr"), false);
  // Backspace removes the selection and completes nothing.
  d.key(b, DialogKey::Backspace);
  EXPECT_EQ(d.field(b)->text, QStringLiteral("Tr"));
  EXPECT_EQ(d.field(b)->selectedText(), QString());
  // A lower-case t completes nothing; wildcard characters are plain.
  for (const char* typed : {"t", "*", "?", "[T]", "Ü"}) {
    d.type(b, QString::fromUtf8(typed), false);
    const QString expected = QString::fromUtf8(typed) == QStringLiteral("Ü") ? QStringLiteral("Übergangsgleis")
                                                                            : QString::fromUtf8(typed);
    EXPECT_EQ(d.field(b)->text, expected) << typed;
  }
  // The text goes into the work record.
  d.type(QStringLiteral("Länge"), QStringLiteral("100"), false);
  EXPECT_TRUE(w.table.TrackDefs.back().Bemerkung.startsWith(QStringLiteral("Übergangsgleis")));
  // A chosen preset is stored filled with blanks, so the stored remark starts with "Prellbock ".
  d.choosePreset(QStringLiteral("Prellbock"));
  EXPECT_TRUE(w.table.TrackDefs.back().Bemerkung.startsWith(QStringLiteral("Prellbock ")));
}

// Every key but Backspace and Delete completes when released: the caret keys, Shift (and what
// Shift stands for: selecting, Up and Down) too. The part after the typed text is selected.
TEST(ConstructorDialogModel, RemarkCompletesAfterCaretAndShiftKeys) {
  const QString b = QStringLiteral("Bemerkung");
  struct Case {
    const char* pasted;
    DialogKey key;
    const char* text;
    const char* selected;
  };
  // Each row lists the pasted text, the key released, the text expected afterwards and the
  // selected rest. Delete keeps "Pre", Backspace shortens it to "Pr", and lower-case "pre" matches
  // no preset.
  const Case cases[] = {{"Tr", DialogKey::Left, "Trenngleis", "enngleis"},
                        {"Tr", DialogKey::Right, "Trenngleis", "enngleis"},
                        {"Dist", DialogKey::Home, "Distanzgleis", "anzgleis"},
                        {"Pre", DialogKey::End, "Prellbock", "llbock"},
                        {"Pre", DialogKey::Shift, "Prellbock", "llbock"},
                        {"Pre", DialogKey::Enter, "Prellbock", "llbock"},
                        {"Pre", DialogKey::Delete, "Pre", ""},
                        {"Pre", DialogKey::Backspace, "Pr", ""},
                        {"pre", DialogKey::End, "pre", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pasted);
    SCOPED_TRACE(int(c.key));
    Window w;
    auto& d = w.add(ConstructorKind::Gerade);
    // Pasted text does not complete by itself.
    d.edit(b, QString::fromUtf8(c.pasted), int(strlen(c.pasted)));
    ASSERT_EQ(d.field(b)->text, QString::fromUtf8(c.pasted));
    d.key(b, c.key);
    EXPECT_EQ(d.field(b)->text, QString::fromUtf8(c.text));
    EXPECT_EQ(d.field(b)->selectedText(), QString::fromUtf8(c.selected));
  }
  // Typed, then shortened with Backspace: an arrow completes again.
  Window w;
  auto& d = w.add(ConstructorKind::Gerade);
  // "Tre" completes with "nngleis" selected. The first Backspace removes the selection, the second
  // leaves "Tr", and Left then completes again.
  d.type(b, QStringLiteral("Tre"), false);
  d.key(b, DialogKey::Backspace);
  d.key(b, DialogKey::Backspace);
  EXPECT_EQ(d.field(b)->text, QStringLiteral("Tr"));
  d.key(b, DialogKey::Left);
  EXPECT_EQ(d.field(b)->text, QStringLiteral("Trenngleis"));
  EXPECT_EQ(d.field(b)->selectedText(), QStringLiteral("enngleis"));
  // Other fields never complete.
  d.type(QStringLiteral("Best.Nr."), QStringLiteral("T"), false);
  d.key(QStringLiteral("Best.Nr."), DialogKey::End);
  EXPECT_EQ(d.field(QStringLiteral("Best.Nr."))->text, QStringLiteral("T"));
}

// The stored texts are blank-filled; an edit shows them without the blanks, so the field is not
// full and takes further characters.
TEST(ConstructorDialogModel, EditShowsOrderNumberAndRemarkWithoutTheirBlanks) {
  // Window(1) holds one stored definition, which these lines make a Gerade with blank-filled texts
  // before it is edited.
  Window w(1);
  TrackDef& def = w.table.TrackDefs[0];
  def.Typ = TypGerade;
  def.Laenge = 10;
  def.Spur = 11;
  // Only the trailing filling is removed when shown, so the leading blank stays part of the order
  // number.
  def.BestNr = QStringLiteral(" 2130     ");
  def.Bemerkung = QStringLiteral("Prellbock").leftJustified(TrackDef::kBemerkungWidth);
  auto& e = w.edit(0);
  EXPECT_EQ(e.field(QStringLiteral("Best.Nr."))->text, QStringLiteral(" 2130")) << "only the filling goes";
  EXPECT_EQ(e.field(QStringLiteral("Bemerkung"))->text, QStringLiteral("Prellbock"));
  e.key(QStringLiteral("Best.Nr."), DialogKey::End);
  e.type(QStringLiteral("Best.Nr."), QStringLiteral("-01"), true);
  e.key(QStringLiteral("Bemerkung"), DialogKey::End);
  e.type(QStringLiteral("Bemerkung"), QStringLiteral(" rot"), true);
  EXPECT_EQ(e.field(QStringLiteral("Best.Nr."))->text, QStringLiteral(" 2130-01"));
  EXPECT_EQ(e.field(QStringLiteral("Bemerkung"))->text, QStringLiteral("Prellbock rot"));
  e.press(QStringLiteral("OK"));
  // OK fills the order number back with blanks: " 2130-01" has 8 characters and gets 2 blanks, the
  // 10-character width of " 2130     ".
  EXPECT_EQ(w.table.TrackDefs[0].BestNr, QStringLiteral(" 2130-01  "));
  EXPECT_EQ(w.table.TrackDefs[0].Bemerkung.trimmed(), QStringLiteral("Prellbock rot"));
}

// A parameter field takes ten characters, typed or pasted; a longer value an edit shows stays
// whole and can be shortened, but not lengthened.
TEST(ConstructorDialogModel, NumberFieldsTakeTenCharacters) {
  const QString l = QStringLiteral("Länge");
  Window w(1);
  w.table.TrackDefs[0].Typ = TypGerade;
  w.table.TrackDefs[0].Spur = 11;
  // Typed 100 is stored as Laenge 10, as the cancel test shows, so this length shows as the
  // 12-character "0,0001234567", longer than the field width.
  w.table.TrackDefs[0].Laenge = 0.00001234567f;  // shown as "0,0001234567"
  // The table has tracks, so add appends a work record and the stored definition stays untouched.
  auto& d = w.add(ConstructorKind::Gerade);
  d.type(l, QString(1000, QLatin1Char('7')), false);
  EXPECT_EQ(d.field(l)->text, QString(10, QLatin1Char('7')));
  // Only the first ten characters are kept: "12345678,90123" becomes "12345678,9".
  d.type(l, QStringLiteral("12345678,90123"), false);
  EXPECT_EQ(d.field(l)->text, QStringLiteral("12345678,9"));
  // The paste is filtered first, dropping "x", and then cut to ten fives.
  d.edit(l, QStringLiteral("x") + QString(100000, QLatin1Char('5')), 100001);
  EXPECT_EQ(d.field(l)->text, QString(10, QLatin1Char('5')));
  d.press(QStringLiteral("Abbrechen"));

  auto& e = w.edit(0);
  const QString shown = e.field(l)->text;
  ASSERT_GT(shown.size(), kNumberFieldWidth);
  e.key(l, DialogKey::End);
  // The over-long value an edit shows refuses one more character, typed or pasted, but accepts
  // being shortened.
  e.type(l, QStringLiteral("9"), true);
  EXPECT_EQ(e.field(l)->text, shown);
  e.edit(l, shown + QStringLiteral("9"), int(shown.size()) + 1);
  EXPECT_EQ(e.field(l)->text, shown);
  e.edit(l, shown.chopped(1), int(shown.size()) - 1);
  EXPECT_EQ(e.field(l)->text, shown.chopped(1));
  e.press(QStringLiteral("Abbrechen"));
}

// Enter in the remark accepts the completion and moves the caret to 11, the length of
// "Schaltgleis", with no selection. In Länge, Enter acts as OK and stores the track.
TEST(ConstructorDialogModel, EnterConfirmsExceptInTheRemarkBox) {
  Window w;
  auto& d = w.add(ConstructorKind::Gerade);
  d.type(QStringLiteral("Länge"), QStringLiteral("100"), false);
  d.type(QStringLiteral("Bemerkung"), QStringLiteral("Sch"), false);
  EXPECT_EQ(d.field(QStringLiteral("Bemerkung"))->text, QStringLiteral("Schaltgleis"));
  d.key(QStringLiteral("Bemerkung"), DialogKey::Enter);
  EXPECT_TRUE(d.isOpen());
  EXPECT_EQ(d.field(QStringLiteral("Bemerkung"))->caret, 11);
  EXPECT_EQ(d.field(QStringLiteral("Bemerkung"))->selectedText(), QString());
  d.key(QStringLiteral("Länge"), DialogKey::Enter);
  EXPECT_FALSE(d.isOpen());
  EXPECT_EQ(w.table.library.AllTracks, 1);
}

TEST(ConstructorDialogModel, OrderNumberAndRemarkTakeWindows1252UpToTheirWidth) {
  Window w;
  auto& d = w.add(ConstructorKind::Gerade);
  // Ω has no Windows-1252 character and is dropped, while € is kept. The rest is cut to ten
  // characters, giving "A€-1234567".
  d.type(QStringLiteral("Best.Nr."), QStringLiteral("A€Ω-123456789"), false);
  EXPECT_EQ(d.field(QStringLiteral("Best.Nr.:"))->text, QStringLiteral("A€-1234567"));
  d.edit(QStringLiteral("Bemerkung"), QString(60, QLatin1Char('x')) + QStringLiteral("Ω"), 61);
  EXPECT_EQ(d.field(QStringLiteral("Bemerkung"))->text, QString(50, QLatin1Char('x')));
  // The tab is dropped as well as Ω, so "a\tbΩc" becomes "abc".
  EXPECT_EQ(limitedCp1252Text(QStringLiteral("a\tbΩc"), 20), QStringLiteral("abc"));
}

TEST(ConstructorDialogModel, CancelOnTheTable) {
  {  // the first track of a new library: the unconfirmed entry stays
    Window w;
    auto& d = w.add(ConstructorKind::Gerade);
    d.press(QStringLiteral("Abbrechen"));
    EXPECT_FALSE(d.isOpen());
    EXPECT_EQ(w.table.TrackDefs.size(), 1u);
    EXPECT_EQ(w.table.library.AllTracks, 0);
  }
  {  // an opened library without tracks keeps no stale entry for its next track
    Window w;
    w.table.HasTracks = true;
    // With HasTracks set on an empty table, add appends a work record and Cancel removes it. The
    // next add and OK then store the track at index 0, with typed 100 as Laenge 10.
    w.add(ConstructorKind::Gerade).press(QStringLiteral("Abbrechen"));
    EXPECT_TRUE(w.table.TrackDefs.empty());
    auto& d = w.add(ConstructorKind::Gerade);
    d.type(QStringLiteral("Länge"), QStringLiteral("100"), false);
    d.press(QStringLiteral("OK"));
    ASSERT_EQ(w.table.TrackDefs.size(), 1u);
    EXPECT_EQ(w.table.TrackDefs[0].Laenge, 10.0f);
  }
  {  // a library with tracks: new and edit are removed, the definitions stay
    Window w(2);
    w.table.TrackDefs[0].Typ = TypGerade;
    w.add(ConstructorKind::Kurve).press(QStringLiteral("Abbrechen"));
    EXPECT_EQ(w.table.TrackDefs.size(), 2u);
    auto& e = w.edit(0);
    // The typed 50 reaches only the work record. Cancel removes that record and clears Edit, so
    // stored entry 0 keeps length 0.
    e.type(QStringLiteral("Länge"), QStringLiteral("50"), false);
    e.press(QStringLiteral("Abbrechen"));
    EXPECT_FALSE(w.table.Edit);
    EXPECT_EQ(w.table.TrackDefs.size(), 2u);
    EXPECT_EQ(w.table.TrackDefs[0].Laenge, 0.0f);
    EXPECT_EQ(w.addTrackCalls, 0);
  }
}

// OK on an edit copies the work record over entry 1 and drops the work record. Three entries
// remain, AllTracks stays 3, and GotTrack and AddTrack are untouched.
TEST(ConstructorDialogModel, OkOfAnEditReplacesTheDefinition) {
  Window w(3);
  for (auto& def : w.table.TrackDefs) def.Typ = TypKurve;
  auto& d = w.edit(1);
  d.type(QStringLiteral("Radius"), QStringLiteral("360"), false);
  d.type(QStringLiteral("Winkel"), QStringLiteral("30"), false);
  const TrackDef built = w.table.TrackDefs.back();
  d.press(QStringLiteral("OK"));
  ASSERT_EQ(w.table.TrackDefs.size(), 3u);
  EXPECT_EQ(w.table.TrackDefs[1], built);
  // Entry 0 still equals a default TrackDef with only its Typ set.
  TrackDef untouched;
  untouched.Typ = TypKurve;
  EXPECT_EQ(w.table.TrackDefs[0], untouched);
  EXPECT_EQ(w.table.library.AllTracks, 3);
  EXPECT_EQ(w.addTrackCalls, 0);
  EXPECT_FALSE(w.table.GotTrack);
}

// Adding the same kind again gives back the same model with its fields, OK state and preview. Its
// new work record stays blank, and the preview is marked not current until a rebuild.
TEST(ConstructorDialogModel, ShownAgainKeepsFieldsOkAndPicture) {
  Window w;
  auto& d = w.add(ConstructorKind::Kurve);
  d.type(QStringLiteral("Radius"), QStringLiteral("360"), false);
  d.type(QStringLiteral("Winkel"), QStringLiteral("30"), false);
  const TrackDef shown = *d.previewDefinition();
  d.press(QStringLiteral("OK"));
  auto& again = w.add(ConstructorKind::Kurve);
  EXPECT_EQ(&again, &d);
  EXPECT_EQ(again.field(QStringLiteral("Radius"))->text, QStringLiteral("360"));
  EXPECT_TRUE(again.okEnabled());
  EXPECT_EQ(w.table.TrackDefs.back(), TrackDef{}) << "showing does not rebuild";
  EXPECT_EQ(*again.previewDefinition(), shown);
  EXPECT_FALSE(again.previewIsCurrent());
  // OK rebuilds first, so the confirmed track is complete.
  again.press(QStringLiteral("OK"));
  // Index 1, because the first OK stored entry 0 and the second add appended after it.
  EXPECT_EQ(w.table.TrackDefs[1], shown);
  EXPECT_EQ(w.dialogs.openDialog(), nullptr);
}

// At angle 0 the button returns Done but changes nothing. With length 200 and angle 15 the
// expected 746,4102 equals 200 / tan 15°.
TEST(ConstructorDialogModel, SlipRadiusFromLengthAndAngle) {
  Window w;
  auto& d = w.add(ConstructorKind::Kreuzungsweiche);
  d.type(QStringLiteral("Länge"), QStringLiteral("200"), false);
  d.type(QStringLiteral("Radius"), QStringLiteral("123"), false);
  d.type(QStringLiteral("Winkel"), QStringLiteral("0"), false);
  EXPECT_EQ(d.press(QStringLiteral("Radius berechnen")), PressResult::Done);
  EXPECT_EQ(d.field(QStringLiteral("Radius"))->text, QStringLiteral("123")) << "angle 0 does nothing";
  d.type(QStringLiteral("Winkel"), QStringLiteral("15"), false);
  d.press(QStringLiteral("Radius berechnen"));
  EXPECT_EQ(d.field(QStringLiteral("Radius"))->text, QStringLiteral("746,4102"));
  EXPECT_TRUE(d.okEnabled());
  d.press(QStringLiteral("OK"));

  // An edit recomputes the radius, whatever was typed before.
  auto& e = w.edit(0);
  EXPECT_EQ(e.field(QStringLiteral("Radius"))->text, QStringLiteral("746,4102"));
  EXPECT_EQ(e.field(QStringLiteral("Länge"))->text, QStringLiteral("200"));
  EXPECT_EQ(e.field(QStringLiteral("Winkel"))->text, QStringLiteral("15"));
  e.press(QStringLiteral("Abbrechen"));
  // Kreuzung has no such button, so the press returns Unknown.
  EXPECT_EQ(w.dialogs.dialog(ConstructorKind::Kreuzung).press(QStringLiteral("Radius berechnen")), PressResult::Unknown);
}

TEST(ConstructorDialogModel, YTurnoutAngleAndCrossingNote) {
  Window w;
  auto& y = w.add(ConstructorKind::YWeiche);
  y.type(QStringLiteral("Radius"), QStringLiteral("437"), false);
  y.type(QStringLiteral("Winkel"), QStringLiteral("30"), false);
  y.press(QStringLiteral("OK"));
  // The Y turnout stores half the typed angle, 30 becoming 15, and an edit shows 30 again.
  EXPECT_EQ(w.table.TrackDefs[0].Winkel, 15.0f);
  EXPECT_EQ(w.edit(0).field(QStringLiteral("Winkel"))->text, QStringLiteral("30"));
  // The edit left its dialog open, so it is closed through openDialog.
  w.dialogs.openDialog()->press(QStringLiteral("Abbrechen"));

  auto& k = w.add(ConstructorKind::Kreuzung);
  EXPECT_EQ(k.note(), QStringLiteral("Bemerkung: Länge2 ist die Länge der kreuzenden Gerade."));
  EXPECT_EQ(k.presets(), (QStringList{"keine", "links kreuzend", "rechts kreuzend"}));
  // A crossing has no side, and its presets name the crossing directions instead.
  EXPECT_FALSE(k.side());
  k.press(QStringLiteral("Abbrechen"));
}

TEST(ConstructorDialogModel, DumpShowsTheDialog) {
  Window w;
  auto& d = w.add(ConstructorKind::Weiche);
  d.type(QStringLiteral("X Diff."), QStringLiteral("5"), false);
  // A new Weiche starts with gauge H0 and side Links. With only X Diff. typed, OK is false and the
  // preview shows its label instead of a track.
  const QJsonObject o = QJsonDocument::fromJson(d.dumpJson()).object();
  EXPECT_EQ(o["title"].toString(), QStringLiteral("Weiche konstruieren"));
  EXPECT_EQ(o["Spur"].toString(), QStringLiteral("H0"));
  EXPECT_EQ(o["side"].toString(), QStringLiteral("Links"));
  EXPECT_FALSE(o["OK"].toBool());
  const auto fields = o["fields"].toArray();
  // Six fields, in this order: index 0 carries the unit mm, index 3 is X Diff. with its tool tip,
  // and index 5 is Bemerkung.
  ASSERT_EQ(fields.size(), 6);
  EXPECT_EQ(fields[3].toObject()["label"].toString(), QStringLiteral("X Diff.:"));
  EXPECT_EQ(fields[3].toObject()["toolTip"].toString(),
            QStringLiteral("X - Verschiebung der Kurve auf dem geraden Gleis"));
  EXPECT_EQ(fields[0].toObject()["unit"].toString(), QStringLiteral("mm"));
  EXPECT_EQ(fields[5].toObject()["label"].toString(), QStringLiteral("Bemerkung:"));
  EXPECT_EQ(o["presets"].toArray().size(), 6);
  EXPECT_TRUE(o["work"].isObject());
  EXPECT_TRUE(o["preview"].toObject()["label"].toBool());
  // Pressing the side button changes the side that the dump reports.
  d.press(QStringLiteral("Rechts"));
  EXPECT_EQ(QJsonDocument::fromJson(d.dumpJson()).object()["side"].toString(), QStringLiteral("Rechts"));
}

TEST(ConstructorDialogModel, PreviewDrawsEveryConnectionPointsEndSleeper) {
  for (const KindCase& c : kindCases()) {
    SCOPED_TRACE(c.csvKind);
    Window w;
    auto& d = w.add(c.kind);
    fill(d, c);
    const TrackDef& def = *d.previewDefinition();
    const QImage img = d.previewImage({300, 200});
    ASSERT_EQ(img.size(), QSize(300, 200));
    // Centred as the preview control centres it.
    const QPointF origin(150 - def.Breite / 2, 100 - def.Hoehe / 2);
    // The bound is inclusive, so Mpoints is read at indices 0 through AnzahlMpoints.
    for (int i = 0; i <= def.AnzahlMpoints; ++i) {
      const QPoint at = (origin + QPointF(def.Mpoints[size_t(i)].X, def.Mpoints[size_t(i)].Y)).toPoint();
      bool ink = false;
      // Any non-white pixel in the 3 by 3 block around the rounded point counts as drawn, which
      // allows for rounding.
      for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) ink = ink || img.pixel(at.x() + dx, at.y() + dy) != qRgb(255, 255, 255);
      EXPECT_TRUE(ink) << "connection point " << i;
    }
  }
  // No valid track yet: the label.
  Window w;
  EXPECT_EQ(w.add(ConstructorKind::Kurve).previewDefinition(), nullptr);
}

// Taking the dialog straight from dialogs appends no work record, so typing changes no stored
// definition, OK stays disabled and the dump's work is null.
TEST(ConstructorDialogModel, WithoutAWorkRecordNoDefinitionIsOverwritten) {
  // A dialog used while the table holds only the library's definitions writes nowhere.
  Window w(1);
  w.table.TrackDefs[0].Typ = TypGerade;
  const TrackDef before = w.table.TrackDefs[0];
  auto& d = w.dialogs.dialog(ConstructorKind::Gerade);
  d.type(QStringLiteral("Länge"), QStringLiteral("100"), false);
  EXPECT_EQ(w.table.TrackDefs[0], before);
  EXPECT_FALSE(d.okEnabled());
  EXPECT_EQ(d.press(QStringLiteral("OK")), PressResult::Disabled);
  d.press(QStringLiteral("Abbrechen"));
  EXPECT_EQ(w.table.TrackDefs.size(), 1u);
  EXPECT_TRUE(QJsonDocument::fromJson(d.dumpJson()).object()["work"].isNull());
}
