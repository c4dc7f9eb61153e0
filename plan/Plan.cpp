/*
 * Holds a plan's tracks and the joints between their points. It adds tracks from loaded libraries
 * or from the plan's own flex library, joins points by position and direction, and keeps the size,
 * baseboard and extension sections. Joints are stored on both points, and every operation that
 * sets or clears one side also handles the other, or drops joints that do not point back. Loading
 * reads the file, takes the flex library, maps library names, places records, translates joint
 * indexes and then takes heights and size, in that order. Saving builds the file contents from
 * memory and writes them atomically. Hooks carry all drawing and progress work.
 */
#include "plan/Plan.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <optional>
#include <queue>
#include <unordered_map>

#include "base/AtomicWrite.h"
#include "base/SystemErrorText.h"
#include "libraries/ErrorTexts.h"
#include "libraries/LibrarySet.h"
#include "base/UserDialogs.h"
#include "plan/PlanBounds.h"
#include "plan/ConnectionSearch.h"
#include "plan/PlanFile.h"
#include "plan/TrackHeights.h"
#include "plan/PlanSize.h"
#include "plan/TrackGeometry.h"

namespace {
const QString kCaptionSuffix = QStringLiteral(" - Bearbeiten");
const QString kUnnamed = QStringLiteral("Unbenannt");
const QString kLoadingCaption = QStringLiteral("Gleisplan wird geladen...");
const QString kNoLibrariesSave =
    QStringLiteral("Es sind keine Gleisbibliotheken geladen, daher kann kein Gleisplan gespeichert werden");
const QString kNoLibrariesLoad =
    QStringLiteral("Es sind keine Gleisbibliotheken geladen, daher kann kein Gleisplan geladen werden");
const QString kIncomplete = QStringLiteral(
    "Der Gleisplan konnte nicht vollständig geladen werden, da nicht alle erforderlichen Gleisbibliotheken "
    "geladen sind.");

// A point is valid when it is within the track's AnzahlMpoints and within the fixed point array.
bool validPoint(const Track& t, int p) { return p >= 0 && p <= t.AnzahlMpoints && p < Track::kMaxPoints; }
}  // namespace

// A null hooks pointer falls back to the built-in defaults, so hooks_ is never null.
Plan::Plan(LibrarySet& libraries, UserDialogs& dialogs, PlanSettings settings, PlanHooks* hooks)
    : libs_(&libraries),
      dialogs_(&dialogs),
      flex_(libraries),
      settings_(std::move(settings)),
      hooks_(hooks ? hooks : &defaultHooks_) {
  Autor = settings_.Author;
}

void Plan::setHooks(PlanHooks* hooks) { hooks_ = hooks ? hooks : &defaultHooks_; }

// Returns nullptr when the track's library or definition is not loaded; callers check before use.
const TrackDef* Plan::definitionOf(const Track& track) const {
  return libs_->definition(track.BiblioIndex, track.TrackBiblioIndex);
}

int Plan::totalConnectionPoints() const {
  int n = 0;
  for (const Track& t : Tracks) n += t.pointCount();
  return n;
}

// Both limits are checked: the track count and the total number of connection points.
bool Plan::hasRoomFor(int tracks, int points) const {
  return Trackanzahl() + tracks <= kMaxTracks && totalConnectionPoints() + points <= kMaxConnectionPoints;
}

bool Plan::checkRoomFor(int tracks, int points) {
  if (hasRoomFor(tracks, points)) return true;
  dialogs_->showMessage(MessageIcon::Information, dialogs_->programTitle(), kFullMessage);
  return false;
}

namespace {
// A new track for a definition: points free at the definition's unrotated offsets.
Track newTrack(int index, int biblioIndex, int startIndex, int trackBiblioIndex, const TrackDef& def) {
  // BibliostartIndex stores the library's StartIndex minus one.
  Track t;
  t.Index = std::int16_t(index);
  t.TrackBiblioIndex = std::int16_t(trackBiblioIndex);
  t.BibliostartIndex = std::int16_t(startIndex - 1);
  t.BiblioIndex = std::int16_t(biblioIndex);
  t.Radius = def.Radius;
  t.AnzahlMpoints = def.AnzahlMpoints;
  // A definition with fewer Mpoints than its count claims gives the extra points a default offset.
  for (int i = 0; i <= def.AnzahlMpoints && i < Track::kMaxPoints; ++i) {
    const DefMPoint d = i < int(def.Mpoints.size()) ? def.Mpoints[std::size_t(i)] : DefMPoint{};
    t.SetMPoint(i, d.X, d.Y, kKeepConnect, kNoPoint, kNoTrack);
  }
  return t;
}

// The definition `trackBiblioIndex` of library `lib`, or nullptr when a track cannot be made of it.
const TrackDef* placeableDefinition(const LibrarySet& libs, int lib, int trackBiblioIndex) {
  // Only a loaded library qualifies, with a 1-based number within its AllTracks and a definition
  // whose points fit the fixed array.
  if (lib < 0 || lib >= int(libs.Biblios.size())) return nullptr;
  const GleisBibliothek& b = libs.Biblios[std::size_t(lib)];
  if (b.Status != GleisBibliothek::kGeladen || trackBiblioIndex < 1 || trackBiblioIndex > b.AllTracks)
    return nullptr;
  const TrackDef* def = libs.definition(lib, trackBiblioIndex);
  if (!def || def->AnzahlMpoints >= Track::kMaxPoints) return nullptr;
  return def;
}
}  // namespace

int Plan::AddTrack(int biblioIndex, int trackBiblioIndex) {
  const TrackDef* def = placeableDefinition(*libs_, biblioIndex, trackBiblioIndex);
  if (!def) return -1;
  // A track needs AnzahlMpoints + 1 points, since the count holds the last point's index.
  if (!checkRoomFor(1, def->AnzahlMpoints + 1)) return -1;
  const int index = Trackanzahl();
  Tracks.push_back(newTrack(index, biblioIndex, libs_->Biblios[std::size_t(biblioIndex)].StartIndex,
                            trackBiblioIndex, *def));
  ChangeSinceLastSave = true;
  return index;
}

int Plan::AddFlexTrack(const PlacedFlexPiece& piece) {
  const TrackDef& def = piece.definition.def;
  // Room is checked before the definition goes into the flex library, so a full plan adds no
  // unused definition.
  if (!checkRoomFor(1, def.AnzahlMpoints + 1)) return -1;
  const int number = flex_.add(piece.definition);
  if (number < 0) {
    dialogs_->showMessage(MessageIcon::Information, dialogs_->programTitle(), kFullMessage);
    return -1;
  }
  // AddTrack checks room again and places the track at the definition's unrotated offsets; the
  // position, angle and rotated offsets are set after it returns.
  const int index = AddTrack(flex_.libraryIndex(), number);
  if (index < 0) return -1;
  Track& t = Tracks[std::size_t(index)];
  t.PosX = piece.PosX;
  t.PosY = piece.PosY;
  t.Winkel = piece.Winkel;
  t.UpdatePointOffsets(def);
  return index;
}

// Puts a new flex definition under an existing track in place. Position, angle and joints stay as
// they are, and only the point offsets are recomputed for the new shape.
bool Plan::replaceFlexDefinition(int track, const FlexDefinition& definition) {
  if (track < 0 || track >= Trackanzahl()) return false;
  const int number = flex_.add(definition);
  if (number < 0) {
    dialogs_->showMessage(MessageIcon::Information, dialogs_->programTitle(), kFullMessage);
    return false;
  }
  Track& t = Tracks[std::size_t(track)];
  t.BiblioIndex = std::int16_t(flex_.libraryIndex());
  t.BibliostartIndex = std::int16_t(libs_->Biblios[std::size_t(t.BiblioIndex)].StartIndex - 1);
  t.TrackBiblioIndex = std::int16_t(number);
  t.Radius = definition.def.Radius;
  t.UpdatePointOffsets(definition.def);
  ChangeSinceLastSave = true;
  return true;
}

// Writes both sides of the joint, then settles its height. There are no bounds checks, so callers
// pass valid tracks and points.
void Plan::join(int a, int pa, int b, int pb) {
  MPoint& p = Tracks[std::size_t(a)].MPoints[std::size_t(pa)];
  p.Connect = true;
  p.GLIndex = std::int16_t(b);
  p.GLPunkt = std::uint8_t(pb);
  MPoint& q = Tracks[std::size_t(b)].MPoints[std::size_t(pb)];
  q.Connect = true;
  q.GLIndex = std::int16_t(a);
  q.GLPunkt = std::uint8_t(pa);
  settleJointHeight(Tracks, a, pa);
}

bool Plan::ConnectToTrack(int self, int TrackIndex, int MyMpoint, int ZielMpoint, bool Unten, bool Ignore) {
  if (TrackIndex == kNoTrack) return false;
  if (self < 0 || self >= Trackanzahl() || TrackIndex < 0 || TrackIndex >= Trackanzahl() || TrackIndex == self)
    return false;
  Track& me = Tracks[std::size_t(self)];
  const Track& target = Tracks[std::size_t(TrackIndex)];
  const TrackDef* def = definitionOf(me);
  const TrackDef* targetDef = definitionOf(target);
  // A track with a single point can only join by that point.
  if (me.AnzahlMpoints == 0) MyMpoint = 0;
  if (!def || !targetDef || !validPoint(me, MyMpoint) || !validPoint(target, ZielMpoint)) return false;

  me.PosX = 0;
  me.PosY = 0;
  me.Winkel = 0;
  const MPoint tp = target.MPoints[std::size_t(ZielMpoint)];
  const float b = ZielMpoint < int(targetDef->Mpoints.size()) ? targetDef->Mpoints[std::size_t(ZielMpoint)].Winkel : 0;
  const float d = MyMpoint < int(def->Mpoints.size()) ? def->Mpoints[std::size_t(MyMpoint)].Winkel : 0;
  // Turns the track so its point faces opposite the target point, with 180 more for Unten.
  // Example: target Winkel 30, target point angle 180 and own point angle 0 give 30 - 180 = -150
  // before CheckWinkel.
  me.Winkel = (Unten ? 180.0f : 0.0f) + target.Winkel - (b - d);
  me.CheckWinkel(*def);
  me.UpdatePointOffsets(*def);
  ChangeSinceLastSave = true;
  // A target point that is already joined refuses the join unless Ignore is set. The turn made
  // above stays, and the plan is still marked changed.
  if (tp.Connect && !Ignore) return false;

  // Moves the track so its rotated point offset lands on the target point's absolute position.
  me.PosX = tp.X + target.PosX - me.MPoints[std::size_t(MyMpoint)].X;
  me.PosY = tp.Y + target.PosY - me.MPoints[std::size_t(MyMpoint)].Y;
  // Taking over a joined point must not leave its old partner joined to it alone.
  if (tp.Connect && tp.GLIndex >= 0 && tp.GLIndex < Trackanzahl()) {
    Track& old = Tracks[std::size_t(tp.GLIndex)];
    if (validPoint(old, tp.GLPunkt)) {
      MPoint& op = old.MPoints[tp.GLPunkt];
      if (op.Connect && op.GLIndex == TrackIndex && op.GLPunkt == ZielMpoint) op.Connect = false;
    }
  }
  // A track with no joint yet is being laid at the point: it takes the point's height.
  const bool laying = !std::any_of(me.MPoints.begin(), me.MPoints.begin() + me.pointCount(),
                                   [](const MPoint& m) { return m.Connect; });
  join(self, MyMpoint, TrackIndex, ZielMpoint);
  // Uses the copy of the target point taken before the join, so the height is the one it had.
  if (laying) layTrackAt(Tracks, self, tp.Height);
  hooks_->drawJoinedTrack(self);
  return true;
}

namespace {
// Joins free points of track `self` to the free points (j, k) offered, in the order given;
// each offered point is joined at most once, to the first free point of `self` it meets.
template <typename Candidates>
bool joinMeetingPoints(Plan& plan, int self, double h, const Candidates& forEachCandidate) {
  // Direction of each own point, computed once per call instead of once per candidate.
  Track& me = plan.Tracks[std::size_t(self)];
  const TrackDef* myDef = plan.definitionOf(me);
  const int last = std::min<int>(me.AnzahlMpoints, Track::kMaxPoints - 1);
  std::array<float, Track::kMaxPoints> e{};
  for (int i = 0; i <= last; ++i)
    e[std::size_t(i)] = raisedDirection(
        me.Winkel, myDef && i < int(myDef->Mpoints.size()) ? myDef->Mpoints[std::size_t(i)].Winkel : 0.0f);
  bool joined = false;
  forEachCandidate([&](int j, int k) {
    if (j == self) return;
    Track& other = plan.Tracks[std::size_t(j)];
    // A candidate joined earlier in this same search is skipped.
    if (other.MPoints[std::size_t(k)].Connect) return;
    const float px = other.absX(k), py = other.absY(k);
    const TrackDef* otherDef = plan.definitionOf(other);
    const float f = raisedDirection(
        other.Winkel, otherDef && k < int(otherDef->Mpoints.size()) ? otherDef->Mpoints[std::size_t(k)].Winkel : 0.0f);
    for (int i = 0; i <= last; ++i) {
      MPoint& mine = me.MPoints[std::size_t(i)];
      if (mine.Connect) continue;
      // The positions must meet within h and the directions must agree before anything is joined.
      if (!positionsMeet(px, py, me.absX(i), me.absY(i), h)) continue;
      if (!directionsAgree(e[std::size_t(i)], f)) continue;
      // Point k may have been taken by an earlier point of this track (two ends in one square).
      if (other.MPoints[std::size_t(k)].Connect) break;
      mine.Connect = true;
      mine.GLIndex = std::int16_t(j);
      mine.GLPunkt = std::uint8_t(k);
      MPoint& theirs = other.MPoints[std::size_t(k)];
      theirs.Connect = true;
      theirs.GLIndex = std::int16_t(self);
      theirs.GLPunkt = std::uint8_t(i);
      settleJointHeight(plan.Tracks, self, i);
      joined = true;
    }
  });
  return joined;
}
}  // namespace

void Plan::SearchConnectedTracks(int self) {
  if (self < 0 || self >= Trackanzahl() || Tracks[std::size_t(self)].allPointsJoined()) return;
  // The capture half-width comes from the user's connection tolerance.
  const double h = captureHalfWidth(settings_.ConToleranz);
  // Offers every point of every track in index order.
  const bool joined = joinMeetingPoints(*this, self, h, [this](auto&& visit) {
    for (int j = 0; j < Trackanzahl(); ++j) {
      const Track& t = Tracks[std::size_t(j)];
      for (int k = 0; k <= t.AnzahlMpoints && k < Track::kMaxPoints; ++k) visit(j, k);
    }
  });
  if (joined) HideExtensionArrows();
}

// Drops every joint and rebuilds them from positions alone, so joints that were wrong or one-sided
// are all replaced.
void Plan::RepairFile() {
  hooks_->showProgress(QStringLiteral("Gleisplan reparieren"), QStringLiteral("Gleisplan wird repariert ..."),
                       std::max(0, int(CountTracks())));
  for (Track& t : Tracks)
    for (MPoint& p : t.MPoints) p.Connect = false;
  const double h = captureHalfWidth(settings_.ConToleranz);
  // A spatial index over all tracks, built once, so each track looks only at nearby points.
  const ConnectionIndex index(Tracks, h);
  std::vector<std::pair<int, int>> near;
  bool joined = false;
  for (int self = 0; self < Trackanzahl(); ++self) {
    const Track& me = Tracks[std::size_t(self)];
    near.clear();
    for (int i = 0; i <= me.AnzahlMpoints && i < Track::kMaxPoints; ++i)
      if (!me.MPoints[std::size_t(i)].Connect) index.candidates(me.absX(i), me.absY(i), near);
    if (!near.empty()) {
      // The literal search visits tracks and points in index order; so do the candidates.
      std::sort(near.begin(), near.end());
      // A point near two of this track's ends would otherwise be offered twice.
      near.erase(std::unique(near.begin(), near.end()), near.end());
      joined |= joinMeetingPoints(*this, self, h, [&near](auto&& visit) {
        for (const auto& [j, k] : near) visit(j, k);
      });
    }
    hooks_->setProgressValue(self);
    // Lets the event loop run every tenth track while a large plan is repaired.
    if (self % 10 == 9) hooks_->processEvents();
  }
  if (joined) HideExtensionArrows();
  hooks_->hideProgress();
}

bool Plan::PositioniereExtensionButtons(int self) {
  if (self < 0 || self >= Trackanzahl()) return false;
  const Track& t = Tracks[std::size_t(self)];
  const TrackDef* def = definitionOf(t);
  // An empty definition stands in when the track's is not loaded.
  static const TrackDef kNone;
  return ::PositioniereExtensionButtons(t, def ? *def : kNone, ConnectTracks, settings_.Arrows, Arrows, AnzMpoints);
}

void Plan::HideExtensionArrows() {
  for (auto& a : Arrows) a.Visible = false;
}

void Plan::UpdatePointOffsets(int index) {
  if (index < 0 || index >= Trackanzahl()) return;
  Track& t = Tracks[std::size_t(index)];
  if (const TrackDef* def = definitionOf(t)) t.UpdatePointOffsets(*def);
}

void Plan::UpdateAllPointOffsets() {
  for (int i = 0; i < Trackanzahl(); ++i) UpdatePointOffsets(i);
}

QRectF Plan::TrackRect(int index) const {
  if (index < 0 || index >= Trackanzahl()) return {};
  const Track& t = Tracks[std::size_t(index)];
  const TrackDef* def = definitionOf(t);
  return def ? TrackBounds(*def, t.PosX, t.PosY, t.Winkel) : QRectF();
}

void Plan::GetConnectedTracks(std::vector<std::int16_t>& list, int FirstTrack) const {
  // The first track not yet listed (by index) with a point joined to a listed track comes next,
  // as a scan from the first track after every addition finds it.
  list.assign(1, std::int16_t(FirstTrack));
  // One entry per joined point, so a track may appear more than once.
  std::unordered_map<int, std::vector<int>> joinedTo;  // track -> tracks with a point joined to it
  for (int j = 0; j < Trackanzahl(); ++j) {
    const Track& t = Tracks[std::size_t(j)];
    for (int k = 0; k <= t.AnzahlMpoints && k < Track::kMaxPoints; ++k)
      if (t.MPoints[std::size_t(k)].Connect) joinedTo[t.MPoints[std::size_t(k)].GLIndex].push_back(j);
  }
  std::vector<char> listed(std::size_t(Trackanzahl()), 0);
  if (FirstTrack >= 0 && FirstTrack < Trackanzahl()) listed[std::size_t(FirstTrack)] = 1;
  // A min-heap, so the lowest-numbered track reachable from the list comes out first.
  std::priority_queue<int, std::vector<int>, std::greater<>> next;
  auto offer = [&](int track) {
    auto it = joinedTo.find(track);
    if (it == joinedTo.end()) return;
    for (int j : it->second)
      if (!listed[std::size_t(j)]) next.push(j);
  };
  offer(FirstTrack);
  while (!next.empty()) {
    const int j = next.top();
    next.pop();
    // The same track may be queued several times; only its first pop counts.
    if (listed[std::size_t(j)]) continue;
    listed[std::size_t(j)] = 1;
    list.push_back(std::int16_t(j));
    offer(j);
  }
}

void Plan::RemoveTrack(int TrIndex) {
  if (TrIndex < 0 || TrIndex >= Trackanzahl()) return;
  const Track& gone = Tracks[std::size_t(TrIndex)];
  // Clears each partner's side before the erase shifts the track numbers.
  for (int p = 0; p <= gone.AnzahlMpoints && p < Track::kMaxPoints; ++p) {
    const MPoint& m = gone.MPoints[std::size_t(p)];
    if (!m.Connect || m.GLIndex < 0 || m.GLIndex >= Trackanzahl() || m.GLIndex == TrIndex) continue;
    Track& partner = Tracks[std::size_t(m.GLIndex)];
    if (!validPoint(partner, m.GLPunkt)) continue;
    MPoint& q = partner.MPoints[m.GLPunkt];
    // Only the joint that points back here; any other joint of that point stays whole.
    if (q.Connect && q.GLIndex == TrIndex && q.GLPunkt == p) q.Connect = false;
  }
  Tracks.erase(Tracks.begin() + TrIndex);
  // Renumbers the tracks after the removed one to their new positions.
  for (int n = TrIndex; n < Trackanzahl(); ++n) Tracks[std::size_t(n)].Index = std::int16_t(n);
  // Every remaining track adjusts its stored joint indexes for the removal.
  for (Track& t : Tracks) t.DecreaseIndexes(TrIndex);
  ChangeSinceLastSave = true;
}

bool Plan::Neu(int Hoehe, int Breite, bool IgnoreSize) {
  if (!Tracks.empty() && ChangeSinceLastSave) {
    // Abbrechen keeps the plan: a question whose only ways out discard the work would lose it to
    // one key.
    switch (dialogs_->askYesNoCancel(MessageIcon::Question, QStringLiteral("Speichern?"),
                                     QStringLiteral("Wollen sie ihren Gleisplan speichern bevor sie ihn schließen?"))) {
      case DialogAnswer::Cancel:
        return false;
      case DialogAnswer::Yes:
        hooks_->runSaveCommand();
        // The user wanted the plan kept: a save that wrote nothing must not lose it.
        if (ChangeSinceLastSave) return false;
        break;
      case DialogAnswer::No:
        break;
    }
  }
  Platte.ClearGP();
  hooks_->clearUndo();
  // The size is in plan units, four per centimetre. Loading passes IgnoreSize, because the file
  // sets the size itself.
  if (!IgnoreSize) {
    ScaleHeight = 4 * Hoehe;
    ScaleWidth = 4 * Breite;
    hooks_->clearPicture();
    hooks_->planResized(ScaleWidth, ScaleHeight);
  }
  Autor = settings_.Author;
  hooks_->resetEditorState();
  // Also empties the flex library and the extension sections.
  RemoveAllTracks();
  SavingPath.clear();
  SavePath = false;
  hooks_->setPlanExists(true);
  hooks_->setCaption(kUnnamed + kCaptionSuffix);
  ChangeSinceLastSave = false;
  tracksLeftOut_ = 0;
  hooks_->redrawPlan();
  return true;
}

void Plan::RemoveAllTracks() {
  ConnectTracks = false;
  Platte.ClearGP();
  Tracks.clear();
  // Flex definitions belong to the plan, so they go with its tracks.
  flex_.clear();
  extensionSections.clear();
  hooks_->clearPicture();
  HideExtensionArrows();
  hooks_->resetEditorState();
}

void Plan::reloadLibrariesFor(const std::vector<int>& mapped) {
  bool reload = false;
  for (int lib : mapped) {
    if (lib < 0 || lib >= int(libs_->Biblios.size())) continue;
    GleisBibliothek& b = libs_->Biblios[std::size_t(lib)];
    if (b.Status == GleisBibliothek::kGeoeffnet) {
      b.AutomaticStart = true;  // this run only: the file is not touched
      reload = true;
    }
  }
  if (!reload) return;
  // Reopens each library slice, silently; libraries set to load at start are the ones that get
  // reopened.
  libs_->assignSlices(true, [&](int k, GleisBibliothek& b) {
    b.ShowWindow = false;
    return b.OpenBiblio(b.Path, k, true, libs_->TrackDefs, *dialogs_);
  });
}

bool Plan::LoadFile(const QString& Pfad) {
  lastLoadIncomplete_ = false;
  lastLoadOverfull_ = false;
  hooks_->clearPicture();
  if (!libs_->BibliosPresent) {
    dialogs_->showMessage(MessageIcon::Information, dialogs_->programTitle(), kNoLibrariesLoad);
    return false;
  }
  HideExtensionArrows();
  // Neu first offers to save, then clears the old plan. Refusing keeps the current plan and aborts
  // the load.
  if (!Neu(0, 0, true)) {
    hooks_->redrawPlan();
    return false;
  }
  hooks_->setBusy(true);
  hooks_->clearUndo();

  std::optional<PlanFileContents> read = readPlanFile(Pfad);
  // readPlanFile has already cleared the busy state and shown its message.
  if (!read) return false;
  const PlanFileContents& c = *read;
  hooks_->showProgress(kLoadingCaption, "Datei " + Pfad + " wird eingelesen...", std::max<int>(1, c.TrackMax));
  Autor = c.Autor;

  LoadCounts counts;
  PlacedRecords placed;
  // The flex library must be taken before mapping and placing, because stored flex tracks name
  // definitions in it.
  const bool flexDamaged = !takeFlexLibrary(c.Sections);
  if (!c.Tracks.empty()) {
    const std::vector<int> mapped = mapStoredLibraries(c);
    reloadLibrariesFor(mapped);
    hooks_->librariesChanged();
    hooks_->setProgressText("Gleisplan " + Pfad + " wird geladen...");
    // Placing records loadedIndex, which translating joints needs. Dropping one-sided joints must
    // come last, after indexes are translated.
    placed = placeStoredTracks(c, mapped, counts);
    translateStoredJoints(placed);
    dropOneSidedJoints();
  }
  if (c.HasGrundplatte) takeBaseboard(c.Platte);
  extensionSections = c.Sections;
  // The heights live on the tracks now; the next save writes their section anew.
  setPlanSection(extensionSections, PlanSectionType::Heights, {});
  // Each record's last point index, in file order, lets the heights section be split per track.
  std::vector<int> lastPoints;
  for (const PlanTrackRecord& r : c.Tracks) lastPoints.push_back(r.AnzahlMpoints);
  // Heights are kept per file record; loadedIndex sends each one to the track it became, or
  // nowhere.
  takeStoredHeights(Tracks, storedHeights(c.Sections, lastPoints), placed.loadedIndex);
  takeSize(loadedPlanSize(sizeForTracks(), extensionSections));
  // The model writes its flex pieces itself when saving.
  setPlanSection(extensionSections, PlanSectionType::FlexDefinitions, {});
  finishLoad(Pfad, c.status == PlanReadStatus::Damaged || flexDamaged, counts);
  hooks_->clearUndo();  // the loaded plan is where the history starts
  return true;
}

bool Plan::takeFlexLibrary(const std::vector<PlanSection>& sections) {
  const PlanSection* s = findPlanSection(sections, PlanSectionType::FlexDefinitions);
  // A plan without a flex section is fine. Only a section that fails to read counts as damage.
  return !s || flex_.load(s->data);
}

std::optional<PlanFileContents> Plan::readPlanFile(const QString& Pfad) {
  QFile file(Pfad);
  if (!file.open(QIODevice::ReadOnly)) {
    hooks_->setBusy(false);
    hooks_->redrawPlan();
    dialogs_->showMessage(MessageIcon::Error, QStringLiteral("Fehler"),
                          "Die Datei ' " + Pfad + " ' konnte nicht geöffnet werden: " + fileErrorText(file));
    return std::nullopt;
  }
  // No plan file can be larger than its 16-bit counts allow; more is not read.
  constexpr qint64 kLargestPlan = kPlanHeaderSize + kPlanInfoSize + 32768LL * (2 + kPlanBNameWidth) +
                                  32768LL * kPlanTrackSize + 32768LL * kPlanMPointSize + kGrundplatteSize + 2 +
                                  kPlanExtensionHeaderSize + kLargestPlanExtension;
  // read caps the bytes, so an oversized file is cut rather than read whole.
  const QByteArray bytes = file.read(kLargestPlan);
  file.close();
  PlanFileContents c = readPlanBytes(bytes);
  lastLoadVersion_ = c.Version;
  if (c.status == PlanReadStatus::Rejected) {
    hooks_->setBusy(false);
    hooks_->redrawPlan();
    dialogs_->showMessage(MessageIcon::Error, QStringLiteral("Fehler"), ErrorText(6, Pfad));
    return std::nullopt;
  }
  return c;
}

std::vector<int> Plan::mapStoredLibraries(const PlanFileContents& c) const {
  // A library named twice in the set: the plan takes the last of that name.
  std::vector<int> mapped(c.Libraries.size(), kNoTrack);
  for (std::size_t e = 0; e < c.Libraries.size(); ++e) {
    // The flex pieces' library is the plan's own, never one of the folder.
    const int k = c.Libraries[e].Name.trimmed() == kFlexLibraryName
                      ? flex_.libraryIndex()
                      : libs_->indexOfName(c.Libraries[e].Name, LibrarySet::NameMatch::Last);
    if (k >= 0) mapped[e] = k;
  }
  return mapped;
}

Plan::PlacedRecords Plan::placeStoredTracks(const PlanFileContents& c, const std::vector<int>& mapped,
                                            LoadCounts& counts) {
  PlacedRecords placed;
  placed.loadedIndex.assign(c.Tracks.size(), -1);
  int points = 0;
  std::size_t entry = 0;
  for (std::size_t r = 0; r < c.Tracks.size(); ++r) {
    const PlanTrackRecord& rec = c.Tracks[r];
    int lib = kNoTrack;
    // A record names a library by its stored number; the first entry with that number decides.
    for (std::size_t e = 0; e < c.Libraries.size(); ++e)
      if (c.Libraries[e].Number == rec.BiblioIndex) {
        lib = mapped[e];
        break;
      }
    const TrackDef* def = placeableDefinition(*libs_, lib, rec.TrackBiblioIndex);
    const int n = int(rec.AnzahlMpoints) + 1;
    if (!isSanePosition(rec.PosX, rec.PosY)) {
      entry += std::size_t(n);  // damage: the reader marked the file, the message follows
      continue;
    }
    // A missing definition, or one whose point count differs from the record's, skips the track
    // and is counted for the warning.
    if (!def || def->AnzahlMpoints != rec.AnzahlMpoints) {
      ++counts.skipped;
      entry += std::size_t(n);
      continue;
    }
    // A plan that is full keeps reading, only to skip the rest and advance through their point
    // records.
    if (Trackanzahl() + 1 > kMaxTracks || points + n > kMaxConnectionPoints) {
      counts.full = true;
      entry += std::size_t(n);
      continue;
    }
    Track t = newTrack(Trackanzahl(), lib, libs_->Biblios[std::size_t(lib)].StartIndex, rec.TrackBiblioIndex, *def);
    t.PosX = rec.PosX;
    t.PosY = rec.PosY;
    t.Winkel = rec.Winkel;
    t.Tunnel = rec.Tunnel;
    t.Ebene = rec.Ebene;
    std::array<PlanMPointRecord, Track::kMaxPoints> raw{};
    for (int i = 0; i < n && entry < c.MPoints.size(); ++i, ++entry) {
      raw[std::size_t(i)] = c.MPoints[entry];
      const PlanMPointRecord& m = c.MPoints[entry];
      // The offsets come from the definition, while the joint fields come from the file. The
      // partner index still counts file records here.
      t.SetMPoint(i, t.MPoints[std::size_t(i)].X, t.MPoints[std::size_t(i)].Y, m.Connect ? 1 : 0, m.GLPunkt,
                  m.GLIndex);
    }
    placed.loadedIndex[r] = Trackanzahl();
    points += n;
    Tracks.push_back(t);
    // Raw records are kept per loaded track, because the joint translation needs the file's
    // indexes.
    placed.stored.push_back(raw);
    hooks_->setProgressValue(int(r));
  }
  return placed;
}

void Plan::translateStoredJoints(const PlacedRecords& placed) {
  // Stored partners count the tracks of the file: translate them to the tracks as loaded.
  for (int a = 0; a < Trackanzahl(); ++a) {
    Track& t = Tracks[std::size_t(a)];
    for (int i = 0; i <= t.AnzahlMpoints; ++i) {
      MPoint& m = t.MPoints[std::size_t(i)];
      if (!m.Connect) continue;
      const PlanMPointRecord& raw = placed.stored[std::size_t(a)][std::size_t(i)];
      // Example: records 0, 1 and 2 with record 1 skipped give loadedIndex {0, -1, 1}. A joint to
      // record 2 becomes track 1, and a joint to record 1 is dropped.
      const int b = raw.GLIndex >= 0 && raw.GLIndex < int(placed.loadedIndex.size())
                        ? placed.loadedIndex[std::size_t(raw.GLIndex)]
                        : -1;
      if (b < 0 || !validPoint(Tracks[std::size_t(b)], raw.GLPunkt)) {
        m.Connect = false;
        continue;
      }
      m.GLIndex = std::int16_t(b);
      m.GLPunkt = raw.GLPunkt;
    }
  }
}

bool Plan::jointPointsBack(int track, int point) const {
  if (track < 0 || track >= Trackanzahl() || point < 0 || point >= Track::kMaxPoints) return false;
  const MPoint& m = Tracks[std::size_t(track)].MPoints[std::size_t(point)];
  // A free point needs no partner and passes.
  if (!m.Connect) return true;
  if (m.GLIndex < 0 || m.GLIndex >= Trackanzahl() || !validPoint(Tracks[std::size_t(m.GLIndex)], m.GLPunkt)) return false;
  const MPoint& back = Tracks[std::size_t(m.GLIndex)].MPoints[m.GLPunkt];
  // The point is also rejected if it names itself.
  return back.Connect && back.GLIndex == track && back.GLPunkt == point && !(m.GLIndex == track && m.GLPunkt == point);
}

void Plan::dropOneSidedJoints() {
  // A joint whose partner does not point back is no joint on either side.
  std::vector<std::pair<int, int>> oneSided;
  for (int a = 0; a < Trackanzahl(); ++a) {
    const Track& t = Tracks[std::size_t(a)];
    for (int i = 0; i <= t.AnzahlMpoints; ++i)
      if (!jointPointsBack(a, i)) oneSided.emplace_back(a, i);
  }
  for (const auto& [a, i] : oneSided) Tracks[std::size_t(a)].MPoints[std::size_t(i)].Connect = false;
}

void Plan::takeBaseboard(const Grundplatte& stored) {
  Platte = stored;
  // For Typ 5, an f of 0 takes a. A d above both a and f is cut to a. Example: a = 100, f = 0, d =
  // 150 gives f = 100, d = 100.
  if (Platte.Typ == 5 && Platte.f == 0) Platte.f = Platte.a;
  if (Platte.Typ == 5 && Platte.d > Platte.a && Platte.d > Platte.f) Platte.d = Platte.a;
}

void Plan::finishLoad(const QString& Pfad, bool damaged, const LoadCounts& counts) {
  UpdateAllPointOffsets();
  hooks_->redrawPlan();
  hooks_->hideProgress();
  SavePath = true;
  SavingPath = Pfad;
  hooks_->setCaption(QFileInfo(Pfad).fileName() + kCaptionSuffix);
  hooks_->enableSaveButton();
  hooks_->setBusy(false);
  ChangeSinceLastSave = false;
  // Incomplete covers skipped tracks, a full plan and a damaged file or flex section.
  lastLoadIncomplete_ = counts.skipped > 0 || counts.full || damaged;
  tracksLeftOut_ = counts.skipped;
  lastLoadOverfull_ = counts.full;
  if (damaged) dialogs_->showMessage(MessageIcon::Error, QStringLiteral("Fehler"), ErrorText(7, Pfad));
  if (counts.full) dialogs_->showMessage(MessageIcon::Information, dialogs_->programTitle(), kFullMessage);
  if (counts.skipped > 0) dialogs_->showMessage(MessageIcon::Information, dialogs_->programTitle(), kIncomplete);
}

QByteArray Plan::planFileBytes() const {
  PlanFileContents c;
  // The first track's library is listed first, or library 0 when there are no tracks. Other
  // libraries follow in order of first use.
  std::vector<std::int16_t> numbers{Tracks.empty() ? std::int16_t(0) : Tracks.front().BiblioIndex};
  int points = 0;
  for (const Track& t : Tracks) {
    if (std::find(numbers.begin(), numbers.end(), t.BiblioIndex) == numbers.end()) numbers.push_back(t.BiblioIndex);
    points += t.pointCount();
  }
  for (std::int16_t n : numbers)
    c.Libraries.push_back({n, n >= 0 && n < int(libs_->Biblios.size()) ? libs_->Biblios[std::size_t(n)].BName
                                                                         : QString()});
  // Both maxima are stored as the last index, so no points gives MpointMax -1.
  c.BiblioMax = std::int16_t(numbers.size() - 1);
  c.TrackMax = CountTracks();
  c.MpointMax = std::int16_t(points - 1);
  c.Autor = Autor;
  QSize view = hooks_->viewSize();
  if (!view.isValid()) view = QSize(ScaleWidth, ScaleHeight);
  // View sizes are clamped to the 16-bit fields the file holds.
  c.Info.ViewWidth = std::int16_t(std::clamp(view.width(), -32768, 32767));
  c.Info.ViewHeight = std::int16_t(std::clamp(view.height(), -32768, 32767));
  QRectF all;
  for (int i = 0; i < Trackanzahl(); ++i) {
    const QRectF r = TrackRect(i);
    if (r.isNull()) continue;
    all = all.isNull() ? r : all.united(r);
  }
  c.Info.ExtentX = float(all.width());
  c.Info.ExtentY = float(all.height());
  std::vector<int> flexNumbers;
  // Gives a file number per track; a positive number replaces the track's definition number for
  // its flex piece.
  const QByteArray flexSection = flex_.sectionFor(Tracks, flexNumbers);
  for (const Track& t : Tracks) {
    PlanTrackRecord r;
    r.BiblioIndex = t.BiblioIndex;
    const int fileNumber = flexNumbers[std::size_t(&t - Tracks.data())];
    r.TrackBiblioIndex = fileNumber > 0 ? std::int16_t(fileNumber) : t.TrackBiblioIndex;
    r.PosX = t.PosX;
    r.PosY = t.PosY;
    // The file holds whole degrees. Flex pieces were built at rounded angles, so they lose nothing
    // here.
    r.Winkel = roundedWinkel(t.Winkel);
    r.Tunnel = t.Tunnel;
    r.AnzahlMpoints = t.AnzahlMpoints;
    r.Ebene = t.Ebene;
    c.Tracks.push_back(r);
    for (int i = 0; i <= t.AnzahlMpoints && i < Track::kMaxPoints; ++i) {
      const MPoint& m = t.MPoints[std::size_t(i)];
      c.MPoints.push_back({m.Connect, m.GLIndex, m.GLPunkt});
    }
  }
  c.Platte = Platte;
  // Size first, then heights, then the flex section rewritten from memory, which replaces any
  // stale copies carried in extensionSections.
  c.Sections = sectionsWithPlanSize(QSize(ScaleWidth, ScaleHeight), sizeForTracks(), extensionSections);
  putHeightsSection(Tracks, c.Sections);
  setPlanSection(c.Sections, PlanSectionType::FlexDefinitions, flexSection);
  return writePlanBytes(c);
}

QSize Plan::sizeForTracks() const {
  double right = 0, bottom = 0;
  for (const Track& t : Tracks) {
    const TrackDef* def = definitionOf(t);
    if (!def) continue;
    // Arcs too: a curve's rails reach beyond the box of its sleepers.
    const QRectF box = TrackBounds(*def, t.PosX, t.PosY, t.Winkel, true);
    if (box.isNull()) continue;
    right = std::max(right, box.right());
    bottom = std::max(bottom, box.bottom());
  }
  // Measures only the right and bottom edges from 0, so the plan grows from its origin.
  return planSizeForExtent(right, bottom);
}

void Plan::takeSize(QSize size) {
  // planSizeChanged is called only when the size really changes.
  if (size == QSize(ScaleWidth, ScaleHeight)) return;
  ScaleWidth = size.width();
  ScaleHeight = size.height();
  hooks_->planSizeChanged(ScaleWidth, ScaleHeight);
}

bool Plan::growToTracks() {
  // Only grows: the current size is the lower bound.
  const QSize size = sizeForTracks().expandedTo(QSize(ScaleWidth, ScaleHeight));
  if (size == QSize(ScaleWidth, ScaleHeight)) return false;
  takeSize(size);
  hooks_->redrawPlan();
  return true;
}

bool Plan::setPlanSize(int widthCm, int heightCm) {
  // The range is given in centimetres, a quarter of the plan-unit limits.
  const auto inRange = [](int cm) { return cm >= kSmallestPlanSize / 4 && cm <= kLargestPlanSize / 4; };
  if (!inRange(widthCm) || !inRange(heightCm)) return false;
  // Never smaller than the tracks need, so a request can come out larger. It returns true even
  // when nothing changed.
  const QSize size = QSize(4 * widthCm, 4 * heightCm).expandedTo(sizeForTracks());
  if (size == QSize(ScaleWidth, ScaleHeight)) return true;
  takeSize(size);
  ChangeSinceLastSave = true;
  hooks_->redrawPlan();
  return true;
}

void Plan::saveFailed(MessageIcon icon, const QString& message) {
  dialogs_->showMessage(icon, dialogs_->programTitle(), message);
  // Failures are counted and the last message kept, for callers to look at after a save.
  ++failedSaves_;
  lastSaveFailure_ = message;
}

bool Plan::SaveFile(const QString& Pfad) {
  if (!libs_->BibliosPresent) {
    saveFailed(MessageIcon::Information, kNoLibrariesSave);
    return false;
  }
  // Tracks the load had to leave out are not in memory: saving loses them for good.
  if (tracksLeftOut_ > 0 &&
      !dialogs_->askYesNo(MessageIcon::Question, dialogs_->programTitle(),
                          QStringLiteral("Beim Laden wurden %1 Gleise ausgelassen, weil ihre Gleisbibliotheken "
                                         "fehlen. Beim Speichern gehen sie verloren. Trotzdem speichern?")
                              .arg(tracksLeftOut_)))
    return false;
  hooks_->setBusy(true);
  const QByteArray bytes = planFileBytes();
  QString error;
  // An atomic write leaves the old file as it was on failure, and the plan stays marked changed.
  if (!writeFileAtomically(Pfad, bytes, &error)) {
    hooks_->setBusy(false);
    saveFailed(MessageIcon::Error, "Der Gleisplan konnte nicht unter ' " + Pfad + " ' gespeichert werden: " + error);
    return false;
  }
  ChangeSinceLastSave = false;
  tracksLeftOut_ = 0;  // the file now holds what the plan holds
  hooks_->setCaption(QFileInfo(Pfad).fileName() + kCaptionSuffix);
  SavingPath = Pfad;
  SavePath = true;
  hooks_->setBusy(false);
  return true;
}

void Plan::setFileName(const QString& Pfad) {
  // An empty path means unnamed and turns the stored save path off.
  SavePath = !Pfad.isEmpty();
  SavingPath = Pfad;
  hooks_->setCaption((Pfad.isEmpty() ? kUnnamed : QFileInfo(Pfad).fileName()) + kCaptionSuffix);
}

void Plan::freePoint(int track, int point) {
  Track& t = Tracks[std::size_t(track)];
  const MPoint& m = t.MPoints[std::size_t(point)];
  // Keeps the point's offset and clears only its joint.
  t.SetMPoint(point, m.X, m.Y, 0, kNoPoint, kNoTrack);
}

void Plan::cutLoose(const std::vector<std::int16_t>& tracks) {
  for (int t : tracks) {
    if (t < 0 || t >= Trackanzahl()) continue;
    const Track& track = Tracks[std::size_t(t)];
    for (int i = 0; i <= track.AnzahlMpoints && i < Track::kMaxPoints; ++i) {
      // Copied, because freePoint overwrites the record this reads from.
      const MPoint m = track.MPoints[std::size_t(i)];
      if (!m.Connect) continue;
      // Joints to tracks inside the set stay, so the set can move as one.
      if (std::find(tracks.begin(), tracks.end(), m.GLIndex) != tracks.end()) continue;
      freePoint(t, i);
      if (m.GLIndex >= 0 && m.GLIndex < Trackanzahl() && m.GLPunkt < Track::kMaxPoints) {
        const MPoint& back = Tracks[std::size_t(m.GLIndex)].MPoints[m.GLPunkt];
        // Frees the far side only if it points back here, so another joint of that point stays
        // whole.
        if (back.Connect && back.GLIndex == t && back.GLPunkt == i) freePoint(m.GLIndex, m.GLPunkt);
      }
    }
  }
}
