#include "interop/XtrackcadReader.h"

#include <QStringDecoder>
#include <algorithm>
#include <cmath>

#include "libraries/Cp1252.h"

namespace xtrackcad {

void SkipList::add(const QString& singular, const QString& plural, int n) {
  for (auto& e : entries_)
    if (e.singular == singular) {
      e.count += n;
      return;
    }
  entries_.push_back({singular, plural, n});
}

int SkipList::total() const {
  int n = 0;
  for (const auto& e : entries_) n += e.count;
  return n;
}

QString SkipList::text() const {
  QStringList parts;
  for (const auto& e : entries_)
    if (e.count > 0) parts << QString::number(e.count) + QLatin1Char(' ') + (e.count == 1 ? e.singular : e.plural);
  return parts.isEmpty() ? QStringLiteral("keine") : parts.join(QStringLiteral(", "));
}

QString ReadError::text() const { return QStringLiteral("Zeile %1: %2").arg(line).arg(message); }

bool splitWords(const QString& line, QStringList& words) {
  words.clear();
  const qsizetype n = line.size();
  qsizetype i = 0;
  while (i < n) {
    while (i < n && line[i].isSpace()) ++i;
    if (i >= n) break;
    if (line[i] == QLatin1Char('"')) {
      QString word;
      ++i;
      bool closed = false;
      while (i < n) {
        if (line[i] == QLatin1Char('"')) {
          if (i + 1 < n && line[i + 1] == QLatin1Char('"')) {
            word += QLatin1Char('"');
            i += 2;
            continue;
          }
          ++i;
          closed = true;
          break;
        }
        word += line[i++];
      }
      // An open quote runs to the end of the line: XTrackCAD's own files hold such titles.
      (void)closed;
      words << word;
    } else {
      const qsizetype start = i;
      while (i < n && !line[i].isSpace()) ++i;
      words << line.mid(start, i - start);
    }
  }
  return true;
}

TitleParts splitTitle(const QString& title) {
  const QStringList parts = title.split(QLatin1Char('\t'));
  TitleParts t;
  t.maker = parts.value(0).trimmed();
  t.description = parts.value(1).trimmed();
  t.partNumber = parts.value(2).trimmed();
  return t;
}

namespace {

bool isIndented(const QString& s) { return !s.isEmpty() && (s[0] == QLatin1Char(' ') || s[0] == QLatin1Char('\t')); }
// Where the first character that is no blank stands; the length when there is none.
qsizetype firstNonBlank(const QString& s) {
  qsizetype i = 0;
  while (i < s.size() && s[i].isSpace()) ++i;
  return i;
}
bool isComment(const QString& s) {
  const qsizetype i = firstNonBlank(s);
  return i < s.size() && s[i] == QLatin1Char('#');
}
bool isBlank(const QString& s) { return firstNonBlank(s) == s.size(); }

// The file's lines, decoded one at a time: the file is never held as one text or one list of
// lines, which for a large input took several times its size before any limit was checked.
class Lines {
 public:
  // A position: the byte offset where a line starts and its 1-based number.
  struct At {
    qsizetype offset = 0;
    int number = 1;
  };

  Lines(const QByteArray& bytes, bool utf8) : bytes_(bytes), utf8_(utf8) {}

  bool atEnd(const At& at) const { return at.offset > bytes_.size(); }
  // The line at `at` without its line end; empty past the end.
  const QString& text(const At& at) const {
    find(at);
    if (!decoded_) {
      QByteArrayView line = QByteArrayView(bytes_).sliced(at.offset, end_ - at.offset);
      if (line.endsWith('\r')) line.chop(1);
      if (utf8_) {
        decoder_.resetState();
        text_ = decoder_(line);
        if (decoder_.hasError()) notUtf8_ = true;
      } else {
        text_ = decodeCp1252(line.toByteArray());
      }
      decoded_ = true;
    }
    return text_;
  }
  qsizetype lineLength(const At& at) const {
    find(at);
    return end_ - at.offset;
  }
  At next(const At& at) const {
    find(at);
    return At{end_ + 1, at.number + 1};
  }
  // Whether a line read as UTF-8 was none.
  bool notUtf8() const { return notUtf8_; }

 private:
  // Makes `at` the line in hand: where it ends; its text is decoded when asked for.
  void find(const At& at) const {
    if (at.offset == offset_) return;
    offset_ = at.offset;
    if (atEnd(at)) {
      end_ = at.offset;
      text_.clear();
      decoded_ = true;
      return;
    }
    const qsizetype end = bytes_.indexOf('\n', at.offset);
    end_ = end < 0 ? bytes_.size() : end;
    decoded_ = false;
  }

  QByteArray bytes_;
  bool utf8_;
  mutable bool notUtf8_ = false;
  mutable QStringDecoder decoder_{QStringDecoder::Utf8, QStringDecoder::Flag::Stateless};
  mutable qsizetype offset_ = -1;
  mutable qsizetype end_ = 0;
  mutable bool decoded_ = false;
  mutable QString text_;
};

// A record: its header line and its body lines (without END), with their 1-based numbers.
struct Record {
  int line = 0;
  QStringList header;
  std::vector<std::pair<int, QStringList>> body;
};

class Parser {
 public:
  Parser(const QByteArray& bytes, bool utf8) : lines_(bytes, utf8) {}
  // Whether a line read was not UTF-8 (when read as UTF-8).
  bool sawNotUtf8() const { return lines_.notUtf8(); }

  // Reads the next record; false at the end of the file or on an error (error() tells).
  bool next(Record& r) {
    r = Record{};
    skip([this](const Lines::At& at) { return isBlank(text(at)) || isComment(text(at)); });
    if (lines_.atEnd(pos_) || error_.failed()) return false;
    r.line = pos_.number;
    if (!splitWords(text(pos_), r.header)) return fail(r.line, QStringLiteral("Anführungszeichen nicht geschlossen"));
    if (error_.failed()) return false;
    pos_ = lines_.next(pos_);
    if (r.header.first() == QLatin1String("NOTE")) {
      // Free text up to a line that holds END alone.
      skip([this](const Lines::At& at) { return text(at).trimmed() != QLatin1String("END"); });
      if (error_.failed()) return false;
      if (lines_.atEnd(pos_)) return fail(r.line, QStringLiteral("END fehlt"));
      pos_ = lines_.next(pos_);
      return true;
    }
    // A body follows when the next line that says something is indented.
    Lines::At j = pos_;
    while (!lines_.atEnd(j) && (isBlank(text(j)) || (isComment(text(j)) && !isIndented(text(j))))) j = lines_.next(j);
    if (error_.failed()) return false;
    if (lines_.atEnd(j) || !isIndented(text(j))) return true;
    while (true) {
      skip([this](const Lines::At& at) { return isBlank(text(at)) || isComment(text(at)); });
      if (error_.failed()) return false;
      if (lines_.atEnd(pos_)) return fail(r.line, QStringLiteral("END fehlt"));
      const QString line = text(pos_);
      // END may stand at the start of the line; any other unindented line starts a new record.
      if (line.trimmed() == QLatin1String("END")) {
        pos_ = lines_.next(pos_);
        return true;
      }
      if (!isIndented(line)) return fail(r.line, QStringLiteral("END fehlt"));
      QStringList words;
      const int number = pos_.number;
      if (!splitWords(line, words)) return fail(number, QStringLiteral("Anführungszeichen nicht geschlossen"));
      pos_ = lines_.next(pos_);
      if (words.first() == QLatin1String("END")) return true;
      r.body.emplace_back(number, words);
    }
  }

  bool fail(int line, const QString& message) {
    if (!error_.failed()) error_ = ReadError{line, message};
    return false;
  }
  const ReadError& error() const { return error_; }

 private:
  // The line at `at`; a line longer than any XTrackCAD writes fails the file there.
  QString text(const Lines::At& at) {
    if (lines_.lineLength(at) > kLongestLine) {
      fail(at.number, QStringLiteral("Zeile länger als %1 Zeichen").arg(kLongestLine));
      return {};
    }
    return lines_.text(at);
  }
  // Passes over lines while `pass` holds (and no error stopped the file).
  template <class Pass>
  void skip(const Pass& pass) {
    while (!lines_.atEnd(pos_) && !error_.failed() && pass(pos_)) pos_ = lines_.next(pos_);
  }

  Lines lines_;
  Lines::At pos_;
  ReadError error_;
};

// Reads word `i` as a number; a missing word, text or an absurd value fails the line.
bool number(Parser& p, int line, const QStringList& w, int i, double& out) {
  if (i >= w.size()) return p.fail(line, QStringLiteral("Eintrag unvollständig"));
  bool ok = false;
  const double v = w[i].toDouble(&ok);
  if (!ok) return p.fail(line, QStringLiteral("\"%1\" ist keine Zahl").arg(w[i].left(40)));
  if (!std::isfinite(v) || std::fabs(v) > kMaxNumber) return p.fail(line, QStringLiteral("Zahl %1 außerhalb des Bereichs").arg(w[i].left(40)));
  out = v;
  return true;
}

bool integer(Parser& p, int line, const QStringList& w, int i, int& out) {
  double v = 0;
  if (!number(p, line, w, i, v)) return false;
  if (v != std::floor(v)) return p.fail(line, QStringLiteral("\"%1\" ist keine ganze Zahl").arg(w[i].left(40)));
  out = int(v);
  return true;
}

// The end points, segments and routes of a track body. Other lines (drawing, labels) are passed over.
bool readBody(Parser& p, const Record& r, std::vector<EndPoint>& ends, std::vector<Segment>* segments, int* routes) {
  for (const auto& [line, w] : r.body) {
    const QString& k = w.first();
    if (k == QLatin1String("E") || k == QLatin1String("T")) {
      EndPoint e;
      int i = 1;
      if (k == QLatin1String("T") && !integer(p, line, w, i++, e.link)) return false;
      if (!number(p, line, w, i, e.x) || !number(p, line, w, i + 1, e.y) || !number(p, line, w, i + 2, e.angle)) return false;
      ends.push_back(e);
    } else if (segments && k == QLatin1String("S")) {
      Segment s;
      if (!number(p, line, w, 3, s.x1) || !number(p, line, w, 4, s.y1) || !number(p, line, w, 5, s.x2) ||
          !number(p, line, w, 6, s.y2))
        return false;
      segments->push_back(s);
    } else if (segments && k == QLatin1String("C")) {
      Segment s;
      s.kind = Segment::Curve;
      if (!number(p, line, w, 3, s.radius) || !number(p, line, w, 4, s.cx) || !number(p, line, w, 5, s.cy) ||
          !number(p, line, w, 6, s.a0) || !number(p, line, w, 7, s.a1))
        return false;
      if (std::fabs(s.radius) < 1e-6) return p.fail(line, QStringLiteral("Bogen ohne Radius"));
      segments->push_back(s);
    } else if (routes && k == QLatin1String("P")) {
      // P "name" 1 2 0 3: segment numbers, 0 between separate routes.
      bool open = false;
      for (int i = 2; i < w.size(); ++i) {
        int n = 0;
        if (!integer(p, line, w, i, n)) return false;
        if (n == 0) {
          open = false;
        } else if (!open) {
          open = true;
          ++*routes;
        }
      }
    }
  }
  return true;
}

}  // namespace

namespace {

ParameterFile readParameterFileWith(Parser& p, const std::function<QString(const Definition&)>& limit) {
  ParameterFile f;
  Record r;
  while (p.next(r)) {
    const QString& k = r.header.first();
    if (k == QLatin1String("CONTENTS")) {
      if (f.contents.isEmpty()) f.contents = r.header.mid(1).join(QLatin1Char(' ')).trimmed();
    } else if (k == QLatin1String("SUBCONTENTS")) {
    } else if (k == QLatin1String("TURNOUT")) {
      ++f.recordsRead;
      if (r.header.size() < 3) {
        p.fail(r.line, QStringLiteral("Eintrag unvollständig"));
        break;
      }
      Definition d;
      d.line = r.line;
      d.scale = r.header[1];
      d.title = r.header[2];
      if (!readBody(p, r, d.ends, &d.segments, &d.routes)) break;
      const QString limitPassed = limit ? limit(d) : QString();
      if (!limitPassed.isEmpty()) {
        p.fail(r.line, limitPassed);
        break;
      }
      f.definitions.push_back(std::move(d));
    } else if (k == QLatin1String("STRUCTURE")) {
      ++f.recordsRead;
      f.skipped.add(QStringLiteral("Gebäude"), QStringLiteral("Gebäude"));
    } else if (k == QLatin1String("CARPART") || k == QLatin1String("CARPROTO")) {
      ++f.recordsRead;
      f.skipped.add(QStringLiteral("Fahrzeug"), QStringLiteral("Fahrzeuge"));
    } else {
      ++f.recordsRead;
      f.skipped.add(QStringLiteral("unbekannter Eintrag"), QStringLiteral("unbekannte Einträge"));
    }
  }
  f.error = p.error();
  return f;
}

Layout readLayoutWith(Parser& p, const std::function<QString(const LayoutTrack&)>& limit) {
  Layout l;
  Record r;
  bool sawVersion = false;
  while (p.next(r)) {
    const QString& k = r.header.first();
    if (!sawVersion) {
      if (k != QLatin1String("VERSION")) {
        p.fail(r.line, QStringLiteral("keine XTrackCAD-Gleisplandatei (VERSION fehlt)"));
        break;
      }
      sawVersion = true;
      continue;
    }
    static const QStringList headerLines = {QStringLiteral("TITLE1"), QStringLiteral("TITLE2"), QStringLiteral("MAPSCALE"),
                                            QStringLiteral("ROOMSIZE"), QStringLiteral("END"), QStringLiteral("VERSION")};
    if (headerLines.contains(k)) continue;
    if (k == QLatin1String("SCALE")) {
      l.scale = r.header.value(1);
      continue;
    }
    if (k == QLatin1String("LAYERS")) {
      if (r.header.value(1) == QLatin1String("CURRENT")) continue;
      ++l.recordsRead;
      l.skipped.add(QStringLiteral("Ebene"), QStringLiteral("Ebenen"));
      continue;
    }
    LayoutTrack t;
    bool track = true;
    int minWords = 8;
    if (k == QLatin1String("STRAIGHT")) {
      t.kind = LayoutTrack::Straight;
    } else if (k == QLatin1String("CURVE")) {
      t.kind = LayoutTrack::Curve;
      minWords = 12;
    } else if (k == QLatin1String("TURNOUT")) {
      t.kind = LayoutTrack::Turnout;
      minWords = 11;
    } else if (k == QLatin1String("JOINT")) {
      t.kind = LayoutTrack::Easement;
    } else {
      track = false;
    }
    ++l.recordsRead;
    if (!track) {
      struct Kind {
        const char* keyword;
        const char* singular;
        const char* plural;
      };
      static const Kind kinds[] = {{"TEXT", "Text", "Texte"},
                                   {"TURNTABLE", "Drehscheibe", "Drehscheiben"},
                                   {"STRUCTURE", "Gebäude", "Gebäude"},
                                   {"DRAW", "Zeichnung", "Zeichnungen"},
                                   {"CAR", "Fahrzeug", "Fahrzeuge"},
                                   {"NOTE", "Notiz", "Notizen"},
                                   {"TABLEEDGE", "Tischkante", "Tischkanten"}};
      bool known = false;
      for (const auto& kind : kinds)
        if (k == QLatin1String(kind.keyword)) {
          l.skipped.add(QString::fromUtf8(kind.singular), QString::fromUtf8(kind.plural));
          known = true;
        }
      if (!known) l.skipped.add(QStringLiteral("unbekannter Eintrag"), QStringLiteral("unbekannte Einträge"));
      continue;
    }
    if (r.header.size() < minWords) {
      p.fail(r.line, QStringLiteral("Eintrag unvollständig"));
      break;
    }
    t.line = r.line;
    if (!integer(p, r.line, r.header, 1, t.id)) break;
    t.scale = r.header[6];
    int flags = 0;
    if (!integer(p, r.line, r.header, 7, flags)) break;
    // The visible bit; tracks without it are hidden (tunnels).
    t.hidden = (flags & 2) == 0;
    if (t.kind == LayoutTrack::Curve) {
      if (!number(p, r.line, r.header, 8, t.x) || !number(p, r.line, r.header, 9, t.y) ||
          !number(p, r.line, r.header, 11, t.radius))
        break;
      if (std::fabs(t.radius) < 1e-6) {
        p.fail(r.line, QStringLiteral("Bogen ohne Radius"));
        break;
      }
    } else if (t.kind == LayoutTrack::Turnout) {
      // Older files (VERSION 7) have no elevation word before the angle.
      const bool old = r.header.size() == 12;
      if (!number(p, r.line, r.header, 8, t.x) || !number(p, r.line, r.header, 9, t.y) ||
          !number(p, r.line, r.header, old ? 10 : 11, t.angle))
        break;
      t.title = r.header.value(old ? 11 : 12);
    }
    if (!readBody(p, r, t.ends, t.kind == LayoutTrack::Turnout ? &t.segments : nullptr, &t.routes)) break;
    const QString limitPassed = limit ? limit(t) : QString();
    if (!limitPassed.isEmpty()) {
      p.fail(r.line, limitPassed);
      break;
    }
    l.tracks.push_back(std::move(t));
  }
  l.error = p.error();
  if (!l.error.failed() && !sawVersion) l.error = ReadError{1, QStringLiteral("keine XTrackCAD-Gleisplandatei (VERSION fehlt)")};
  return l;
}

// The text is UTF-8 when the whole file is: it is read as UTF-8, and read again as Windows-1252
// when a line turned out not to be. Checking the whole file first would read all of a large file
// that a limit refuses early.
template <class Result, class Read>
Result readDecoded(const QByteArray& bytes, const Read& read) {
  Parser utf8(bytes, true);
  Result result = read(utf8);
  if (!utf8.sawNotUtf8()) return result;
  Parser cp1252(bytes, false);
  return read(cp1252);
}

}  // namespace

// Each reading starts from a copy of `limit`, as it was before the file was read.
ParameterFile readParameterFile(const QByteArray& bytes, const std::function<QString(const Definition&)>& limit) {
  return readDecoded<ParameterFile>(bytes, [&limit](Parser& p) {
    std::function<QString(const Definition&)> fresh = limit;
    return readParameterFileWith(p, fresh);
  });
}

Layout readLayout(const QByteArray& bytes, const std::function<QString(const LayoutTrack&)>& limit) {
  return readDecoded<Layout>(bytes, [&limit](Parser& p) {
    std::function<QString(const LayoutTrack&)> fresh = limit;
    return readLayoutWith(p, fresh);
  });
}

}  // namespace xtrackcad
