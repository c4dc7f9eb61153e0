/*
 * Runs the 3D view window from script lines, without widgets. run3DViewScript makes a model and an
 * off-screen view, tries the context, opens the model, and then hands each `view3d` line to
 * windowLine until `close` sets the flag the script runner polls. windowLine checks the argument
 * count and values and drives the model; it returns an error text, or empty on success, and after
 * drag or wheel it prints the bar positions. renderFrame3D makes one frame with given bar values
 * for a batch run, and view3dScriptCommands registers the `view3d` command.
 */
#include <QStringList>
#include <functional>

#include "base/ScriptArguments.h"
#include "base/ScriptLines.h"
#include "base/UserDialogs.h"
#include "view3d/OffscreenView.h"
#include "view3d/View3DModel.h"
#include "view3d/View3DTool.h"

namespace {

const QString kUsage = QStringLiteral(
    "view3d key Up|Down|Left|Right | view3d drag DX DY | view3d wheel N | view3d gp on|off | view3d save | "
    "view3d close");

// "BARS tilt=300 turn=-60 distance=0": where the bars stand after a drag or the wheel.
QString barsLine(const View3DModel& model) {
  return QStringLiteral("BARS tilt=%1 turn=%2 distance=%3").arg(model.tilt()).arg(model.turn()).arg(model.distance());
}

// Each line must have exactly the argument count of its command. Any other shape, or an unknown
// word, returns the usage text. Errors from readWhole are returned unchanged and stop the line
// before the model is touched.
QString windowLine(View3DModel& model, const QStringList& a, const std::function<QImage()>& grab, bool& closed,
                   const std::function<void(const QString&)>& print) {
  const QString what = a.value(0);
  if (what == QLatin1String("drag") && a.size() == 3) {
    int dx = 0, dy = 0;
    if (QString err = scriptargs::readWhole(a[1], -10000, 10000, QStringLiteral("DX"), dx); !err.isEmpty()) return err;
    if (QString err = scriptargs::readWhole(a[2], -10000, 10000, QStringLiteral("DY"), dy); !err.isEmpty()) return err;
    model.drag(dx, dy);
    if (print) print(barsLine(model));
    return {};
  }
  if (what == QLatin1String("wheel") && a.size() == 2) {
    int steps = 0;
    // The range is ±100 notches. Even 100 notches (4000) overshoots the distance bar, and
    // setDistance clamps it.
    if (QString err = scriptargs::readWhole(a[1], -100, 100, QStringLiteral("Schritte"), steps); !err.isEmpty()) return err;
    model.wheel(steps);
    if (print) print(barsLine(model));
    return {};
  }
  if (what == QLatin1String("key") && a.size() == 2) {
    static const QStringList names = {QStringLiteral("Up"), QStringLiteral("Down"), QStringLiteral("Left"),
                                      QStringLiteral("Right")};
    // The list's order matches Key's order, so the index can be cast to Key directly. Names are
    // case-sensitive, and Other is never reachable from a script.
    const int i = names.indexOf(a[1]);
    if (i < 0) return QStringLiteral("Taste Up, Down, Left oder Right erwartet: ") + a[1];
    model.key(View3DModel::Key(i));
    return {};
  }
  // Any value other than `on` or `off` falls through to the usage text.
  if (what == QLatin1String("gp") && a.size() == 2 && (a[1] == QLatin1String("on") || a[1] == QLatin1String("off"))) {
    model.setGP(a[1] == QLatin1String("on"));
    return {};
  }
  if (what == QLatin1String("save") && a.size() == 1) {
    bool failed = false;
    model.save(grab, &failed);
    // Saved or cancelled: the window goes on; a picture that could not be written stops the script.
    if (failed) return QStringLiteral("Die Ansicht konnte nicht gespeichert werden.");
    return {};
  }
  if (what == QLatin1String("close") && a.size() == 1) {
    // runModal's third callback reads this flag and ends the window.
    closed = true;
    return {};
  }
  return QStringLiteral("Aufruf: ") + kUsage;
}

// Tries the off-screen context; its failure is the window's one message.
void openContext(OffscreenView& view, View3DModel& model, PlanToolContext& context, QSize size) {
  // On failure UseOGL is switched off and the message is shown once. The script still goes on with
  // the background.
  const QString failure = view.open(size);
  if (failure.isEmpty()) return;
  model.contextFailed();
  if (context.dialogs) context.dialogs->showMessage(MessageIcon::Warning, view3d_texts::kErrorTitle, failure);
}

}  // namespace

void run3DViewScript(PlanToolContext& context, QSize size) {
  View3DModel model(context);
  OffscreenView view;
  openContext(view, model, context, size);
  model.open(size);
  // Renders off-screen while the context is open, and otherwise returns the background colour at
  // `size`.
  const auto grab = [&] {
    return view.isOpen() ? view.render(model.picture()) : backgroundFrame(model.picture(), size);
  };
  bool closed = false;
  if (context.script)
    context.script->runModal(
        view3d_texts::kCaption,
        [&](const QString& name, const QStringList& args) {
          // Lines with other names are not handled here; they are answered with
          // kNotAWindowCommand.
          if (name != QLatin1String("view3d")) return kNotAWindowCommand;
          return windowLine(model, args, grab, closed, context.print);
        },
        [&] { return closed; });
  // The GP choice is stored however the script ended.
  model.close();
}

PlanToolScriptTable view3dScriptCommands() {
  return {{QStringLiteral("view3d"), QStringLiteral("view3d (öffnet die 3D Ansicht; im Fenster: ") + kUsage + ")",
           [](PlanToolContext& context, const QStringList& args) -> QString {
             // Outside the window, `view3d` with arguments is an error that names the line.
             if (!args.isEmpty()) return QStringLiteral("Die 3D Ansicht ist nicht offen: view3d ") + args.join(' ');
             run3DViewScript(context);
             return {};
           }}};
}

// The model is opened even when the view failed, so `lines` still counts the scene. No draw
// callback is set, so the setters only update the picture. Out-of-range bar values are clamped by
// the setters.
Render3DFrame renderFrame3D(PlanToolContext& context, QSize size, int tilt, int turn, int distance, bool gp) {
  Render3DFrame frame;
  View3DModel model(context);
  OffscreenView view;
  frame.failure = view.open(size);
  model.open(size);
  model.setTilt(tilt);
  model.setTurn(turn);
  model.setDistance(distance);
  model.setGP(gp);
  frame.lines = int(model.picture().lines().size());
  if (frame.failure.isEmpty()) frame.image = view.render(model.picture());
  // A render that returns nothing despite an open context is reported as kNoActivation.
  if (frame.failure.isEmpty() && frame.image.isNull()) frame.failure = view3d_texts::kNoActivation;
  return frame;
}
