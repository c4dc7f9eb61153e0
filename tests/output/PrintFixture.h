/*
 * Builds a plan in memory for the print tests, with a library of two straights, a picture tied to
 * its track store and baseboard, recording hooks and print settings, and hands them to the print
 * commands as one PlanToolContext. RecordingHooks turns each progress, busy and redraw call into a
 * line of text, so tests can compare the exact sequence. TestPrinters installs itself as the
 * printer provider when constructed and restores the previous provider when destroyed, so its
 * printers exist only while the object lives.
 */
#pragma once
// A plan in memory for the print tests, its tool context, and printers the tests choose.

#include <QPdfWriter>
#include <QStringList>
#include <memory>

#include "output/Printers.h"
#include "plan/Plan.h"
#include "plan/PlanHooks.h"
#include "render/PlanPicture.h"
#include "render/PlanToolContext.h"
#include "render/PlanTrackStore.h"
#include "support/LibraryBuilder.h"
#include "support/RecordingDialogs.h"
#include "tests/plan/PlanFixture.h"

namespace printfixtures {

// Definition 1: straight 20 cm; 2: straight 10 cm.
enum Def : int { Straight20 = 1, Straight10 = 2 };

// What the print run tells the windows around it.
struct RecordingHooks : PlanHooks {
  // One entry per hook call, in call order; tests compare whole slices of this list, so the text
  // formats below are what they match against.
  QStringList log;
  void showProgress(const QString& caption, const QString& text, int maximum) override {
    // For example, caption "A", text "B" and maximum 5 give "show A|B|5".
    log << QStringLiteral("show %1|%2|%3").arg(caption, text).arg(maximum);
  }
  void setProgressValue(int value) override { log << QStringLiteral("value %1").arg(value); }
  void hideProgress() override { log << QStringLiteral("hide"); }
  void setBusy(bool busy) override { log << (busy ? QStringLiteral("busy") : QStringLiteral("idle")); }
  void redrawPlan() override { log << QStringLiteral("redraw"); }
};

struct PrintPlan : planfixtures::MemoryPlan {
  // MemoryPlan is a base, so it is built before these members; store and picture can therefore
  // take its plan and dialogs.
  PlanTrackStore store{plan};
  PlanPicture picture{dialogs};
  RecordingHooks hooks;
  PlanToolSettings settings;
  PrintRunState state;

  // The library is installed in the order Def numbers it, so 1 is the 20 cm straight and 2 the 10
  // cm one; the picture is tied to store and baseboard before createPlan sizes it from the plan's
  // scale.
  PrintPlan() {
    planfixtures::installLibrary(libs, {fixtures::straight(20.0f), fixtures::straight(10.0f)});
    picture.setTracks(&store);
    picture.setBaseboard(&plan.Platte);
    picture.createPlan(plan.ScaleWidth, plan.ScaleHeight);
  }
  int place(int def, float x, float y, float winkel = 0) { return MemoryPlan::place(def, x, y, winkel); }
  // Each call builds a fresh set of pointers into this fixture, so the context must not outlive
  // it; whatever the commands change lands in plan, settings, state, dialogs and hooks.
  PlanToolContext context() {
    PlanToolContext c;
    c.plan = &plan;
    c.picture = &picture;
    c.libraries = &libs;
    c.dialogs = &dialogs;
    c.hooks = &hooks;
    c.settings = &settings;
    c.printing = &state;
    return c;
  }
};

// Two installed printers: "Laser Büro" prints into `laserFile`, "Tinte" (the default) cannot be
// opened. Installed for the fixture's lifetime.
class TestPrinters : public PrinterProvider {
 public:
  explicit TestPrinters(QString laserFile, QString systemDefault = QStringLiteral("Tinte"))
      : laserFile_(std::move(laserFile)), default_(std::move(systemDefault)) {
    // Keeps the provider installed before, so nested TestPrinters objects restore one another in
    // reverse order.
    previous_ = setPrinterProvider(this);
  }
  ~TestPrinters() override { setPrinterProvider(previous_); }
  QStringList printers() const override { return {QStringLiteral("Laser Büro"), QStringLiteral("Tinte")}; }
  QString defaultPrinter() const override { return default_; }
  // The location is "Flur " plus the name, e.g. "Flur Laser Büro", as the dialog test expects.
  QString location(const QString& name) const override { return QStringLiteral("Flur ") + name; }
  std::unique_ptr<QPagedPaintDevice> open(const QString& name) const override {
    // Any other name, including the default "Tinte", gives no device; the tests expect the print
    // run to report that as an error message.
    if (name != QStringLiteral("Laser Büro")) return nullptr;
    // Each open returns a new PDF writer on the same file path.
    return std::make_unique<QPdfWriter>(laserFile_);
  }

 private:
  QString laserFile_;
  QString default_;
  PrinterProvider* previous_ = nullptr;
};

}  // namespace printfixtures
