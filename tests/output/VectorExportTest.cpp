// The plan as a drawing at true scale: SVG and DXF read back by a parser give the library's
// lengths and radii in millimetres, every layer is there, arcs stay arcs, and an export that was
// stopped leaves no file.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLineF>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <map>

#include "libraries/LibrarySet.h"
#include "output/PlanLayers.h"
#include "output/PrintProgress.h"
#include "output/VectorExport.h"
#include "plan/Plan.h"
#include "render/PlanToolContext.h"
#include "render/PlanTrackStore.h"
#include "support/RecordingDialogs.h"
#include "support/TempDir.h"

namespace {

constexpr double kTolerance = 0.01;  // mm

// What a file holds per layer: line lengths, arc radii and sweeps (degrees), in mm.
struct Drawing {
  std::map<QString, std::vector<double>> lengths;
  std::map<QString, std::vector<double>> radii;
  std::map<QString, std::vector<double>> sweeps;
  std::map<QString, std::vector<QLineF>> lines;
  QStringList layers;
  QStringList texts;
};

// SVG: <g id="…"> holding <line>, <path d="M x y A r r 0 large sweep x y"> and <circle>.
Drawing readSvg(const QByteArray& bytes) {
  Drawing d;
  QXmlStreamReader xml(bytes);
  QString layer;
  const auto number = [&](const char* name) { return xml.attributes().value(QLatin1String(name)).toDouble(); };
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    const auto name = xml.name();
    if (name == QLatin1String("g")) {
      layer = xml.attributes().value(QLatin1String("id")).toString();
      d.layers << layer;
    } else if (name == QLatin1String("line")) {
      const QLineF l(number("x1"), number("y1"), number("x2"), number("y2"));
      d.lengths[layer].push_back(l.length());
      d.lines[layer].push_back(l);
    } else if (name == QLatin1String("path")) {
      const QStringList p = xml.attributes().value(QLatin1String("d")).toString().split(QLatin1Char(' '));
      // M x y A rx ry rotation large sweep x y
      EXPECT_EQ(p.value(0), QStringLiteral("M"));
      EXPECT_EQ(p.value(3), QStringLiteral("A"));
      const double r = p.value(4).toDouble();
      const QPointF from(p.value(1).toDouble(), p.value(2).toDouble()), to(p.value(9).toDouble(), p.value(10).toDouble());
      double sweep = 2 * std::asin(std::min(1.0, QLineF(from, to).length() / (2 * r))) * 180 / M_PI;
      if (p.value(7) == QLatin1String("1")) sweep = 360 - sweep;
      d.radii[layer].push_back(r);
      d.sweeps[layer].push_back(sweep);
    } else if (name == QLatin1String("text")) {
      d.texts << xml.readElementText();
    }
  }
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  return d;
}

// DXF: group code and value pairs; LINE (10/20 to 11/21) and ARC (10/20, radius 40, angles 50/51)
// entities and the LAYER table.
Drawing readDxf(const QByteArray& bytes) {
  Drawing d;
  const QList<QByteArray> lines = bytes.split('\n');
  std::vector<std::pair<int, QString>> pairs;
  for (qsizetype i = 0; i + 1 < lines.size(); i += 2)
    pairs.emplace_back(lines[i].trimmed().toInt(), QString::fromLatin1(lines[i + 1].trimmed()));
  for (size_t i = 0; i < pairs.size(); ++i) {
    if (pairs[i].first != 0) continue;
    const QString type = pairs[i].second;
    std::map<int, QString> group;
    size_t j = i + 1;
    for (; j < pairs.size() && pairs[j].first != 0; ++j) group[pairs[j].first] = pairs[j].second;
    const auto v = [&](int code) { return group[code].toDouble(); };
    if (type == QLatin1String("LAYER")) d.layers << group[2];
    if (type == QLatin1String("LINE")) {
      const QLineF l(v(10), v(20), v(11), v(21));
      d.lengths[group[8]].push_back(l.length());
      d.lines[group[8]].push_back(l);
    }
    if (type == QLatin1String("ARC")) {
      d.radii[group[8]].push_back(v(40));
      d.sweeps[group[8]].push_back(std::fmod(v(51) - v(50) + 360, 360));
    }
    if (type == QLatin1String("TEXT")) d.texts << group[1];
  }
  return d;
}

// Every value of `expected` in `found`, within the tolerance, as many times.
void expectSameValues(std::vector<double> expected, std::vector<double> found, const char* what) {
  std::sort(expected.begin(), expected.end());
  std::sort(found.begin(), found.end());
  ASSERT_EQ(found.size(), expected.size()) << what;
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(found[i], expected[i], kTolerance) << what << " " << i;
}

// A straight, a curve and a turnout of the H0 starter library on a plan with a baseboard.
struct ThreeTracks {
  RecordingDialogs dialogs;
  LibrarySet libraries{dialogs};
  Plan plan{libraries, dialogs};
  std::vector<const TrackDef*> defs;

  ThreeTracks() {
    libraries.BiblioPath = QStringLiteral(FEROLIN_STAGE_DIR "/Bibliotheken/");
    libraries.LoadAllBiblios();
    int h0 = -1;
    for (int i = 0; i < int(libraries.Biblios.size()); ++i)
      if (libraries.Biblios[size_t(i)].BName.trimmed().endsWith(QLatin1String("H0"))) h0 = i;
    EXPECT_GE(h0, 0);
    // G1 (straight), R1 30° (curve), a turnout.
    const std::pair<int, QPointF> placed[] = {{1, {200, 200}}, {10, {400, 300}}, {22, {600, 200}}};
    for (const auto& [number, at] : placed) {
      const int t = plan.AddTrack(h0, number);
      EXPECT_GE(t, 0);
      plan.Tracks[size_t(t)].PosX = float(at.x());
      plan.Tracks[size_t(t)].PosY = float(at.y());
      plan.Tracks[size_t(t)].Winkel = 20;
      plan.UpdatePointOffsets(t);
      defs.push_back(plan.definitionOf(plan.Tracks[size_t(t)]));
    }
    plan.Platte.Typ = 2;
    plan.Platte.a = 100;
    plan.Platte.b = 50;
  }

  QByteArray write(VectorFormat format, const QString& path) {
    const PlanTrackStore store(plan);
    DisplaySettings display;
    display.GraphicDetails = 2;
    HeadlessPrintProgress progress;
    EXPECT_EQ(writePlanVectorFile(store, &plan.Platte, display, path, format, QStringLiteral("Test"), progress),
              VectorExportEnd::Written);
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
};

void checkAgainstLibrary(const Drawing& d, const ThreeTracks& t, const char* what) {
  SCOPED_TRACE(what);
  std::vector<double> railLengths, radii, sweeps, sleeperLengths;
  for (const TrackDef* def : t.defs) {
    ASSERT_NE(def, nullptr);
    for (int i = 0; i <= def->AnzahlLinien && def->HatLinien; ++i) {
      const GleisLinie& l = def->Linien[size_t(i)];
      const double length = std::hypot(l.X2 - l.X1, l.Y2 - l.Y1) * 2.5;
      (l.Farbe == FarbeSchiene ? railLengths : sleeperLengths).push_back(length);
    }
    for (int i = 0; i <= def->AnzahlBogen && def->HatBogen; ++i) {
      radii.push_back(def->Bogen[size_t(i)].Radius * 2.5);
      sweeps.push_back(std::fmod(def->Bogen[size_t(i)].EndWinkel - def->Bogen[size_t(i)].StartWinkel + 360, 360));
    }
  }
  for (const char* layer : {"Schienen", "Schwellen", "Bett", "Mittellinie", "Grundplatte", "Beschriftung"})
    EXPECT_TRUE(d.layers.contains(QString::fromLatin1(layer))) << layer;
  expectSameValues(railLengths, d.lengths.count("Schienen") ? d.lengths.at("Schienen") : std::vector<double>{}, "rails");
  expectSameValues(sleeperLengths, d.lengths.at("Schwellen"), "sleepers");
  expectSameValues(radii, d.radii.at("Schienen"), "radii");
  expectSameValues(sweeps, d.sweeps.at("Schienen"), "sweeps");
  expectSameValues({1000, 500, 1000, 500}, d.lengths.at("Grundplatte"), "baseboard");
  EXPECT_EQ(d.texts.size(), 3);
}

TEST(VectorExport, SvgAndDxfHoldTheLibrarysLengthsRadiiAndSweepsInMillimetres) {
  TempDir dir;
  ThreeTracks t;
  checkAgainstLibrary(readSvg(t.write(VectorFormat::Svg, dir.file("plan.svg"))), t, "SVG");
  checkAgainstLibrary(readDxf(t.write(VectorFormat::Dxf, dir.file("plan.dxf"))), t, "DXF");
}

TEST(VectorExport, CentreLinesRunMidwayBetweenTheRails) {
  TempDir dir;
  ThreeTracks t;
  const Drawing d = readSvg(t.write(VectorFormat::Svg, dir.file("plan.svg")));
  const TrackDef& straight = *t.defs[0];
  const TrackDef& curve = *t.defs[1];
  // The straight's two rails give one centre line as long as they are.
  const std::vector<double>& lengths = d.lengths.at("Mittellinie");
  const double railLength = std::hypot(straight.Linien[size_t(straight.BettStart)].X2 - straight.Linien[size_t(straight.BettStart)].X1,
                                       straight.Linien[size_t(straight.BettStart)].Y2 - straight.Linien[size_t(straight.BettStart)].Y1) * 2.5;
  EXPECT_TRUE(std::any_of(lengths.begin(), lengths.end(), [&](double l) { return std::fabs(l - railLength) < kTolerance; }));
  // The curve's centre line lies midway between its rails.
  const double middle = (curve.Bogen[0].Radius + curve.Bogen[1].Radius) / 2 * 2.5;
  const std::vector<double>& radii = d.radii.at("Mittellinie");
  EXPECT_TRUE(std::any_of(radii.begin(), radii.end(), [&](double r) { return std::fabs(r - middle) < kTolerance; }));
  // The turnout: a straight route and a curved one besides.
  EXPECT_GE(radii.size(), 2u);
  EXPECT_GE(lengths.size(), 2u);
}

TEST(VectorExport, DxfTurnsThePlanUpright) {
  TempDir dir;
  ThreeTracks t;
  const Drawing svg = readSvg(t.write(VectorFormat::Svg, dir.file("plan.svg")));
  const Drawing dxf = readDxf(t.write(VectorFormat::Dxf, dir.file("plan.dxf")));
  // The same baseboard edges, y negated: a drawing that looks as the plan on screen.
  const QLineF top = svg.lines.at("Grundplatte").front();
  const QLineF upright = dxf.lines.at("Grundplatte").front();
  EXPECT_NEAR(upright.x1(), top.x1(), kTolerance);
  EXPECT_NEAR(upright.y1(), -top.y1(), kTolerance);
  EXPECT_NEAR(top.y1(), 100, kTolerance);  // 40 plan units from the plan's corner
}

TEST(VectorExport, MenuCommandAppendsTheExtensionAndStoppedExportsLeaveNothing) {
  TempDir dir;
  ThreeTracks t;
  PlanToolSettings settings;
  PrintRunState state;
  PlanToolContext c;
  c.plan = &t.plan;
  c.dialogs = &t.dialogs;
  c.settings = &settings;
  c.printing = &state;
  t.dialogs.fileAnswers = {dir.file("anlage")};
  HeadlessPrintProgress progress;
  exportPlanVector(c, VectorFormat::Dxf, progress);
  EXPECT_TRUE(QFile::exists(dir.file("anlage.dxf")));
  EXPECT_EQ(t.dialogs.entries.front().text, QString());  // started where LastPath pointed (empty)
  EXPECT_EQ(settings.LastPath, dir.folder());

  t.dialogs.fileAnswers = {dir.file("halb.svg")};
  HeadlessPrintProgress stopped;
  stopped.cancelAt = 0;
  exportPlanVector(c, VectorFormat::Svg, stopped);
  EXPECT_FALSE(QFile::exists(dir.file("halb.svg")));
  EXPECT_TRUE(t.dialogs.messages().isEmpty());

  t.dialogs.fileAnswers = {dir.file("kein/ordner/x.svg")};
  HeadlessPrintProgress failing;
  exportPlanVector(c, VectorFormat::Svg, failing);
  EXPECT_EQ(t.dialogs.messages(), QStringList{QStringLiteral("Die SVG-Datei konnte nicht gespeichert werden.")});
}

}  // namespace
