#pragma once
// Import from XTrackCAD: a parameter file becomes one library per scale, a layout becomes one
// library (one definition per distinct piece shape) and a plan whose flex track (XTrackCAD's
// straights, curves and easements) lies in the plan's own library of flex pieces.
//
//   kestrin --import-xtp FILE.xtp --out DIR [--scale NAME]
//   ferolin --import-xtc LAYOUT.xtc --out PLAN.glp --library-dir DIR
//
// Both print one summary line on stdout. Exit codes: 0 done (also with parts left out); 1 nothing
// importable (input unreadable or malformed, a format limit exceeded, nothing of a kind we import
// or within a plan's reach; nothing written); 2 wrong command line; 3 an output not writable or not
// reading back whole (nothing half-written).

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

#include "interop/XtrackcadReader.h"
#include "base/BatchResult.h"
#include "libraries/TrackDef.h"
#include "plan/FlexTrack.h"
#include "plan/PlanFile.h"

namespace xtrackcad {

enum ImportExit { ImportOk = 0, ImportNothing = 1, ImportUsage = 2, ImportNotWritable = 3 };

struct Summary {
  bool layout = false;  // "Gleise" rather than "Definitionen"
  int read = 0;
  int gleise = 0, weichen = 0, kreuzungen = 0, sonstige = 0;
  int heights = 0;  // a layout's end points with a defined elevation
  SkipList skipped;
  void count(int typ);
  QString line() const;
};

struct CatalogueLibrary {
  QString scale;  // XTrackCAD's scale word
  std::vector<TrackDef> definitions;
};

struct CatalogueConversion {
  QString contents;                         // the catalogue's CONTENTS title
  std::vector<CatalogueLibrary> libraries;  // in order of each scale's first definition
  Summary summary;
  QString error;  // set when nothing can be written (exit code 1)
};

// The libraries of a parameter file; with `scale` only that scale word's definitions.
CatalogueConversion convertParameterFile(const QByteArray& bytes, const QString& scale = QString());

// The plan's library numbers: its own library of sectional pieces and the flex pieces' library.
inline constexpr std::int16_t kLayoutLibraryNumber = 0;
inline constexpr std::int16_t kFlexLibraryNumber = 1;

struct LayoutConversion {
  std::vector<TrackDef> definitions;          // the layout's library: turnouts and sectional pieces
  std::vector<FlexDefinition> flexDefinitions;  // flex track (straights, curves, easements): the plan's own
  PlanFileContents plan;  // the layout library's name left empty; flex pieces in its extension section
  // The definition a track record refers to, or nullptr.
  const TrackDef* definitionOf(const PlanTrackRecord& record) const;
  Summary summary;
  QString error;
  double ox = 0, oy = 0;            // the layout's offset in plan units
  std::vector<int> trackOfRecord;   // per track record of the layout: its index in the plan, -1 when left out
  Layout layout;                    // what was read
};

LayoutConversion convertLayout(const QByteArray& bytes);

// A library name cut to 20 characters and made unique among the library names and the files of
// `dir` (and `taken`) by " 2", " 3", ...
QString uniqueLibraryName(const QString& wanted, const QString& dir, const QStringList& taken = {});
// The file name of a library: its name with characters unfit for file names as "_", plus ".bbl".
QString libraryFileName(const QString& name);

// What stops the layout file at `path` from being imported (unreadable, malformed, nothing of a
// kind or gauge we import: the cause named); empty when it can be. Reads and converts the file,
// writes nothing.
QString layoutFileRefusal(const QString& path);

// The commands, with the operands after their option name.
BatchResult importParameterFileCommand(const QStringList& operands);
BatchResult importLayoutCommand(const QStringList& operands);

inline const QString kImportXtpUsage = QStringLiteral(
    "--import-xtp DATEI.xtp --out ORDNER [--scale NAME]   übernimmt die Gleise eines XTrackCAD-Katalogs als "
    "Gleisbibliotheken (eine je Maßstab)");
inline const QString kImportXtcUsage = QStringLiteral(
    "--import-xtc PLAN.xtc --out PLAN.glp --library-dir ORDNER   übernimmt einen XTrackCAD-Gleisplan als "
    "Gleisplan mit eigener Gleisbibliothek");

}  // namespace xtrackcad
