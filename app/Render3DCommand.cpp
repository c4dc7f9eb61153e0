/*
 * Runs the --render3d batch command. It checks the operands, image suffix, size and view options,
 * then loads the plan with its libraries as the export does and draws one 3D frame off-screen. The
 * frame is written as PNG or BMP. Usage errors and incomplete loads end with exit code 2, an
 * undrawable frame with 3 and a failed write with 1; success prints one JSON line.
 */
#include "app/Render3DCommand.h"

#include <QFileInfo>
#include <QRegularExpression>

#include "app/SettingsMapping.h"
#include "base/CommandOperands.h"
#include "base/ProgramLayout.h"
#include "app/PlanExport.h"
#include "editor/PlanWorkspace.h"
#include "render/ImageExport.h"
#include "view3d/View3DModel.h"
#include "view3d/View3DTool.h"

namespace {

// Each usage error returns no output, the reason followed by the usage line, and exit code 2.
BatchResult wrong(const QString& why) {
  return BatchResult{{}, why + QStringLiteral("\nAufruf: ferolin ") + kRender3dUsage, 2};
}

// A whole number of [lo, hi] from option `name`, or `fallback` when it is not given.
bool wholeOption(const CommandOperands& o, const QString& name, int lo, int hi, int fallback, int& out) {
  // `out` holds the fallback when the option is absent, so the caller always gets a value; both
  // bounds are inclusive.
  out = fallback;
  if (!o.options.contains(name)) return true;
  bool ok = false;
  out = o.options.value(name).toInt(&ok);
  return ok && out >= lo && out <= hi;
}

}  // namespace

BatchResult render3dCommand(const QStringList& operands) {
  const CommandOperands o = parseCommandOperands(
      operands, {QStringLiteral("--library-dir"), QStringLiteral("--size"), QStringLiteral("--tilt"),
                 QStringLiteral("--turn"), QStringLiteral("--distance"), QStringLiteral("--gp")});
  if (!o.error.isEmpty()) return wrong(o.error);
  // Exactly the plan file and the image file are taken; a third positional operand is refused.
  if (o.positional.size() != 2) return wrong(QStringLiteral("--render3d erwartet einen Gleisplan und ein Bild."));
  const QString planFile = o.positional[0], outFile = o.positional[1];
  // The suffix comparison is case-sensitive, so 'out.PNG' is refused.
  const QString suffix = QFileInfo(outFile).suffix();
  if (suffix != QLatin1String("png") && suffix != QLatin1String("bmp"))
    return wrong(QStringLiteral("Unbekanntes Bildformat: %1 (erwartet .png oder .bmp)").arg(outFile));
  QSize size(800, 600);
  if (o.options.contains(QStringLiteral("--size"))) {
    // One to four digits per side: '800x600' matches and '10000x10' does not; '8x600' matches but
    // fails the range check below.
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^(\\d{1,4})x(\\d{1,4})$")).match(o.options.value(QStringLiteral("--size")));
    if (!m.hasMatch()) return wrong(QStringLiteral("--size erwartet BxH, je 16 bis 4096."));
    size = QSize(m.captured(1).toInt(), m.captured(2).toInt());
    if (size.width() < 16 || size.width() > 4096 || size.height() < 16 || size.height() > 4096)
      return wrong(QStringLiteral("--size erwartet BxH, je 16 bis 4096."));
  }
  int tilt = 0, turn = 0, distance = 0;
  if (!wholeOption(o, QStringLiteral("--tilt"), kTiltBar.minimum, kTiltBar.maximum, kTiltBar.initial, tilt))
    return wrong(QStringLiteral("--tilt erwartet eine ganze Zahl von 270 bis 359."));
  if (!wholeOption(o, QStringLiteral("--turn"), kTurnBar.minimum, kTurnBar.maximum, kTurnBar.initial, turn))
    return wrong(QStringLiteral("--turn erwartet eine ganze Zahl von -90 bis 270."));
  if (!wholeOption(o, QStringLiteral("--distance"), kDistanceBar.minimum, kDistanceBar.maximum, kDistanceBar.initial,
                   distance))
    return wrong(QStringLiteral("--distance erwartet eine ganze Zahl von -160 bis 1600."));
  // The user's stored settings are read as start-up reads them, so --gp and the library folder
  // fall back to stored values.
  const QString appFolder = ProgramLayout::current().programFolder;
  const AppSettings settings = storedSettings(appFolder);
  PlanToolSettings tools = planToolSettingsOf(settings);
  if (o.options.contains(QStringLiteral("--gp"))) {
    const QString gp = o.options.value(QStringLiteral("--gp"));
    if (gp != QLatin1String("on") && gp != QLatin1String("off")) return wrong(QStringLiteral("--gp erwartet on oder off."));
    // Only the local copy changes; nothing is written back to the store.
    tools.ShowGP = gp == QLatin1String("on");
  }

  // The plan loads as for --export: the libraries of the folder given, else of the settings.
  QString folder = o.options.value(QStringLiteral("--library-dir"));
  if (folder.isEmpty()) folder = effectiveLibraryFolder(settings.BiblioPath, appFolder);
  BatchResult result;
  BatchPlanLoad batch(folder, workspaceSettingsOf(settings));
  // On a failed load, result is returned as load left it.
  if (!batch.load(planFile, result)) return result;
  const Plan& plan = batch.workspace().plan();

  // Only plan, picture, libraries, dialogs and settings are set; the pointers refer into batch and
  // tools, which live until the function returns.
  PlanToolContext context;
  context.plan = &batch.workspace().plan();
  context.picture = &batch.workspace().picture();
  context.libraries = &batch.libraries();
  context.dialogs = &batch.dialogs();
  context.settings = &tools;
  const Render3DFrame frame = renderFrame3D(context, size, tilt, turn, distance, tools.ShowGP);
  // A null image means no frame could be drawn: its failure text becomes the error, with exit code
  // 3.
  if (frame.image.isNull()) {
    result.error = frame.failure;
    result.exitCode = 3;
    return result;
  }
  QString error;
  if (!writeImageByExtension(frame.image, outFile, 0, error)) {
    result.error = error;
    result.exitCode = 1;
    return result;
  }
  // On success stdout gets one line such as {"lines":N,"width":800,"height":600} for the default
  // size.
  result.out = QStringLiteral("{\"lines\":%1,\"width\":%2,\"height\":%3}\n")
                   .arg(frame.lines)
                   .arg(size.width())
                   .arg(size.height())
                   .toUtf8();
  // What loading had to say goes with the picture; a damaged plan or one that lost tracks is not a
  // clean result (as for --export).
  result.error = batch.messages();
  // The exit code stays 0 unless the load was incomplete; the image is written in both cases.
  if (plan.lastLoadIncomplete()) result.exitCode = 2;
  return result;
}
