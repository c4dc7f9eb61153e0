#include "plan/PlanBatch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include "libraries/ErrorTexts.h"
#include "libraries/LibraryJson.h"
#include "libraries/LibrarySet.h"
#include "libraries/TrackDef.h"
#include "base/UserDialogs.h"
#include "base/JsonText.h"
#include "plan/FlexTrack.h"
#include "plan/Plan.h"
#include "plan/PlanHeights.h"

namespace {
// Answers every question with No and keeps the text of every message.
class CollectingDialogs : public SilentDialogs {
 public:
  QStringList messages;
  void showMessage(MessageIcon, const QString&, const QString& text) override { messages << text; }
};

void writeBaseboard(JsonText& w, const Grundplatte& g) {
  w.key("Grundplatte");
  w.beginObject();
  w.key("Typ"); w.integer(g.Typ);
  w.key("a"); w.f32(g.a);
  w.key("b"); w.f32(g.b);
  w.key("c"); w.f32(g.c);
  w.key("d"); w.f32(g.d);
  w.key("e"); w.f32(g.e);
  w.key("f"); w.f32(g.f);
  w.endObject();
}

void writeLibraries(JsonText& w, const std::vector<PlanLibraryEntry>& libs) {
  w.key("Libraries");
  w.beginArray();
  for (const auto& l : libs) {
    w.beginObject();
    w.key("Number"); w.integer(l.Number);
    w.key("Name"); w.str(l.Name);
    w.endObject();
  }
  w.endArray();
}

// The plan's own library of flex pieces, as a library's dump shows it; nothing without one.
void writeFlexLibrary(JsonText& w, const std::vector<PlanSection>& sections) {
  const PlanSection* s = findPlanSection(sections, PlanSectionType::FlexDefinitions);
  if (!s) return;
  w.key("Flexgleise");
  w.beginObject();
  writeLibraryJsonFields(w, readLibraryBytes(flexSectionLibrary(s->data)));
  w.endObject();
}

QString absentFileMessage(const QString& path) {
  return "Der Gleisplan " + path + " konnte nicht gefunden werden.";
}

// Reads a plan file for a batch command; fills `error` and returns false when it cannot be used.
bool readForBatch(const QString& path, PlanFileContents& contents, BatchResult& r) {
  QFile file(path);
  if (path.isEmpty() || !QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
    r.error = absentFileMessage(path);
    r.exitCode = 1;
    return false;
  }
  contents = readPlanBytes(file.readAll());
  if (contents.status == PlanReadStatus::Rejected) {
    r.error = ErrorText(6, path);
    r.exitCode = 1;
    return false;
  }
  return true;
}

// Loads the plan as the editor does; false (with the error set) when it was refused.
bool loadForBatch(Plan& plan, CollectingDialogs& dialogs, const QString& path, BatchResult& r) {
  dialogs.messages.clear();
  if (!plan.LoadFile(path)) {
    r.error = dialogs.messages.isEmpty() ? absentFileMessage(path) : dialogs.messages.join('\n');
    r.exitCode = 1;
    return false;
  }
  return true;
}
}  // namespace

QByteArray planFileToJson(const PlanFileContents& c) {
  JsonText w;
  w.beginObject();
  w.key("Version"); w.f32(c.Version);
  w.key("Autor"); w.str(c.Autor);
  w.key("BiblioMax"); w.integer(c.BiblioMax);
  w.key("TrackMax"); w.integer(c.TrackMax);
  w.key("MpointMax"); w.integer(c.MpointMax);
  writeLibraries(w, c.Libraries);
  w.key("Tracks");
  w.beginArray();
  // Heights only when the file stores any.
  const std::vector<float> heights = storedEntryHeights(c);
  std::size_t entry = 0;
  for (const auto& t : c.Tracks) {
    w.beginObject();
    w.key("BiblioIndex"); w.integer(t.BiblioIndex);
    w.key("TrackBiblioIndex"); w.integer(t.TrackBiblioIndex);
    w.key("PosX"); w.f32(t.PosX);
    w.key("PosY"); w.f32(t.PosY);
    w.key("Winkel"); w.integer(t.Winkel);
    w.key("Tunnel"); w.boolean(t.Tunnel);
    w.key("AnzahlMpoints"); w.integer(t.AnzahlMpoints);
    w.key("Ebene"); w.integer(t.Ebene);
    w.key("MPoints");
    w.beginArray();
    // Each track owns AnzahlMpoints + 1 entries, as far as the file holds them.
    for (int i = 0; i <= t.AnzahlMpoints && entry < c.MPoints.size(); ++i, ++entry) {
      const auto& m = c.MPoints[entry];
      w.beginObject();
      w.key("Connect"); w.boolean(m.Connect);
      w.key("GLIndex"); w.integer(m.GLIndex);
      w.key("GLPunkt"); w.integer(m.GLPunkt);
      if (!heights.empty()) {
        w.key("Hoehe"); w.f32(heights[entry]);
      }
      w.endObject();
    }
    w.endArray();
    w.endObject();
  }
  w.endArray();
  writeBaseboard(w, c.Platte);
  writeFlexLibrary(w, c.Sections);
  // The extension container's sections by type and size; absent for a plan without them.
  if (!c.Sections.empty()) {
    w.key("Erweiterungen");
    w.beginArray();
    for (const PlanSection& s : c.Sections) {
      w.beginObject();
      w.key("Typ"); w.integer(s.type);
      w.key("Laenge"); w.integer(s.data.size());
      w.endObject();
    }
    w.endArray();
  }
  w.endObject();
  w.out += '\n';
  return w.out;
}

QByteArray loadedPlanToJson(const Plan& plan, float version, const QStringList& messages) {
  // Header and libraries as a save of the loaded plan would write them.
  const PlanFileContents c = readPlanBytes(plan.planFileBytes());
  JsonText w;
  w.beginObject();
  w.key("Version"); w.f32(version);
  w.key("Autor"); w.str(c.Autor);
  w.key("BiblioMax"); w.integer(c.BiblioMax);
  w.key("TrackMax"); w.integer(c.TrackMax);
  w.key("MpointMax"); w.integer(c.MpointMax);
  writeLibraries(w, c.Libraries);
  w.key("Tracks");
  w.beginArray();
  const bool withHeights = anyHeight(plan);
  for (const Track& t : plan.Tracks) {
    const TrackDef* def = plan.definitionOf(t);
    w.beginObject();
    w.key("Index"); w.integer(t.Index);
    w.key("BiblioIndex"); w.integer(t.BiblioIndex);
    w.key("TrackBiblioIndex"); w.integer(t.TrackBiblioIndex);
    w.key("BibliostartIndex"); w.integer(t.BibliostartIndex);
    w.key("PosX"); w.f32(t.PosX);
    w.key("PosY"); w.f32(t.PosY);
    w.key("Winkel"); w.f32(t.Winkel);
    w.key("Radius"); w.f32(t.Radius);
    w.key("Tunnel"); w.boolean(t.Tunnel);
    w.key("AnzahlMpoints"); w.integer(t.AnzahlMpoints);
    w.key("Ebene"); w.integer(t.Ebene);
    w.key("MPoints");
    w.beginArray();
    for (int i = 0; i <= t.AnzahlMpoints && i < Track::kMaxPoints; ++i) {
      const MPoint& m = t.MPoints[std::size_t(i)];
      const float pointWinkel = def && i < int(def->Mpoints.size()) ? def->Mpoints[std::size_t(i)].Winkel : 0.0f;
      w.beginObject();
      w.key("Connect"); w.boolean(m.Connect);
      w.key("GLIndex"); w.integer(m.GLIndex);
      w.key("GLPunkt"); w.integer(m.GLPunkt);
      w.key("AbsX"); w.f32(t.absX(i));
      w.key("AbsY"); w.f32(t.absY(i));
      w.key("Richtung"); w.f32(t.Winkel - pointWinkel);
      if (withHeights) {
        w.key("Hoehe"); w.f32(m.Height);
      }
      w.endObject();
    }
    w.endArray();
    w.endObject();
  }
  w.endArray();
  writeBaseboard(w, plan.Platte);
  // Only a plan larger than a new one says its size, so that every other output stays as it was.
  if (plan.ScaleWidth != Plan::kDefaultSize || plan.ScaleHeight != Plan::kDefaultSize) {
    w.key("PlanSize");
    w.beginArray();
    w.integer(plan.ScaleWidth);
    w.integer(plan.ScaleHeight);
    w.endArray();
  }
  writeFlexLibrary(w, c.Sections);
  w.key("Messages");
  w.beginArray();
  for (const QString& m : messages) w.str(m);
  w.endArray();
  w.endObject();
  w.out += '\n';
  return w.out;
}

BatchResult runPlanDump(const QString& file, const QString& libraryDir) {
  BatchResult r;
  PlanFileContents contents;
  if (!readForBatch(file, contents, r)) return r;
  if (libraryDir.isEmpty()) {
    r.out = planFileToJson(contents);
  } else {
    CollectingDialogs dialogs;
    LibrarySet libs(dialogs);
    discoverLibraries(libs, libraryDir);
    Plan plan(libs, dialogs);
    if (!loadForBatch(plan, dialogs, file, r)) return r;
    r.out = loadedPlanToJson(plan, contents.Version, dialogs.messages);
    // The plan as loaded lacks tracks of the file: printed, but not a clean result.
    if (plan.tracksLeftOut() > 0 || plan.lastLoadOverfull()) {
      r.error = dialogs.messages.join('\n');
      r.exitCode = 2;
    }
  }
  if (contents.status == PlanReadStatus::Damaged) {
    r.error = ErrorText(7, file);
    r.exitCode = 2;
  }
  return r;
}

BatchResult runPlanRepair(const QString& in, const QString& out, const QString& libraryDir) {
  BatchResult r;
  PlanFileContents contents;
  if (!readForBatch(in, contents, r)) return r;
  CollectingDialogs dialogs;
  LibrarySet libs(dialogs);
  if (!libraryDir.isEmpty()) discoverLibraries(libs, libraryDir);
  Plan plan(libs, dialogs);
  if (!loadForBatch(plan, dialogs, in, r)) return r;
  const QStringList loadMessages = dialogs.messages;
  // Tracks the load left out are gone from the plan: writing it would destroy them (in place, for good).
  if (plan.tracksLeftOut() > 0 || plan.lastLoadOverfull()) {
    r.error = loadMessages.join('\n');
    r.exitCode = 2;
    return r;
  }
  plan.RepairFile();
  dialogs.messages.clear();
  if (!plan.SaveFile(out)) {
    r.error = dialogs.messages.join('\n');
    r.exitCode = 1;
    return r;
  }
  if (contents.status == PlanReadStatus::Damaged) {
    r.error = loadMessages.join('\n');
    r.exitCode = 2;
  } else if (!loadMessages.isEmpty()) {
    r.error = loadMessages.join('\n');  // told, but the repair succeeded
  }
  return r;
}
