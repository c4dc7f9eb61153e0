#pragma once
// Readers for XTrackCAD's two plain-text files: parameter files (.xtp, track catalogues) and
// layouts (.xtc). They only parse: numbers stay in XTrackCAD's units (inches, y upwards,
// directions in degrees clockwise from up). Turning that into our records is XtrackcadGeometry.
//
// Both files are line based. A record starts with a keyword at the start of a line; its body
// lines are indented and end with an indented END. Lines end in LF or CRLF. Text is UTF-8 when
// the whole file is valid UTF-8, else Windows-1252. Lines are decoded one at a time as they are
// read (as UTF-8 until a line is not, then the file once more as Windows-1252), so reading takes
// little more memory than the records kept.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace xtrackcad {

// Largest magnitude a coordinate, radius or angle may have before it counts as absurd
// (inches; 100 000 in is about 2.5 km).
inline constexpr double kMaxNumber = 1e5;
// Longest line read (bytes); XTrackCAD's lines are short, a longer one is damage.
inline constexpr qsizetype kLongestLine = 1 << 20;

struct EndPoint {
  double x = 0;
  double y = 0;
  double angle = 0;  // outward direction, degrees clockwise from up
  int link = -1;     // id of the joined track (T lines of a layout), -1 for a free end
};

struct Segment {
  enum Kind { Straight, Curve } kind = Straight;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // straight
  double radius = 0;                      // curve: negative when its path runs the other way
  double cx = 0, cy = 0;                  // curve centre
  double a0 = 0;                          // curve: start angle, clockwise from up
  double a1 = 0;                          // curve: swept angle, clockwise
};

// What was read but is not imported, by kind, in order of first occurrence.
struct SkipCount {
  QString singular;
  QString plural;
  int count = 0;
};
class SkipList {
 public:
  void add(const QString& singular, const QString& plural, int n = 1);
  const std::vector<SkipCount>& entries() const { return entries_; }
  int total() const;
  // "3 Texte, 1 Drehscheibe" or "keine".
  QString text() const;

 private:
  std::vector<SkipCount> entries_;
};

struct ReadError {
  int line = 0;  // 1-based; 0 when no error
  QString message;
  bool failed() const { return line > 0; }
  // "Zeile N: message"
  QString text() const;
};

// One TURNOUT record of a parameter file.
struct Definition {
  int line = 0;
  QString scale;        // XTrackCAD's scale word, e.g. "HO"
  QString title;        // "maker<TAB>description<TAB>part number"
  std::vector<EndPoint> ends;
  std::vector<Segment> segments;
  int routes = 0;       // sub-paths over all P lines
};

struct ParameterFile {
  QString contents;     // title of the first CONTENTS line
  std::vector<Definition> definitions;
  SkipList skipped;     // structures, cars, unknown records
  int recordsRead = 0;  // definitions of every kind, imported or not
  ReadError error;
};

struct LayoutTrack {
  enum Kind { Straight, Curve, Turnout, Easement } kind = Straight;
  int line = 0;
  int id = 0;
  QString scale;
  bool hidden = false;   // a tunnel
  double x = 0, y = 0;   // turnout origin, curve centre
  double angle = 0;      // turnout rotation, clockwise
  double radius = 0;     // curve
  QString title;         // turnout
  std::vector<EndPoint> ends;
  std::vector<Segment> segments;  // turnout, in its own coordinates
  int routes = 0;
};

struct Layout {
  QString scale;
  std::vector<LayoutTrack> tracks;
  SkipList skipped;
  int recordsRead = 0;  // track pieces, texts, structures, ... (not the header lines)
  ReadError error;
};

// Splits a line into words; a quoted word may hold blanks and tabs, "" stands for one quote. A
// quote left open runs to the end of the line (XTrackCAD's own files have such titles).
bool splitWords(const QString& line, QStringList& words);

// `limit` is asked about each definition or track piece once it is read, before it is kept; a text
// it returns stops the reading at that record with the text as its error. A limit that holds for
// the whole file (more pieces than a plan or library holds) thus ends a large file where it is
// passed instead of after every record of it was read. A file found not to be UTF-8 is read again
// from a fresh copy of `limit`: a limit keeps its counts in itself (captured by value).
ParameterFile readParameterFile(const QByteArray& bytes, const std::function<QString(const Definition&)>& limit = {});
Layout readLayout(const QByteArray& bytes, const std::function<QString(const LayoutTrack&)>& limit = {});

// The parts of a title "maker<TAB>description<TAB>part number", trimmed.
struct TitleParts {
  QString maker;
  QString description;
  QString partNumber;
};
TitleParts splitTitle(const QString& title);

}  // namespace xtrackcad
