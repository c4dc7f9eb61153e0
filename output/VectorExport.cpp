/*
 * Turns the plan into an SVG or DXF file. exportPlanVector asks for the file name, settles the
 * extension and a second overwrite question, then passes the plan's track store, baseboard and
 * display settings to writePlanVectorFile. That function collects the layers with progress steps,
 * builds the whole document in memory and writes it in one atomic write, finishing the progress on
 * each return path. The hooks' busy state is set before the export and cleared afterwards.
 */
#include "output/VectorExport.h"

#include <QFileInfo>

#include "base/AtomicWrite.h"
#include "base/UserDialogs.h"
#include "output/DxfFile.h"
#include "output/PlanLayers.h"
#include "output/PrintPage.h"
#include "output/PrintProgress.h"
#include "output/SvgFile.h"
#include "plan/Plan.h"
#include "render/ImageExport.h"
#include "render/PlanPicture.h"
#include "render/PlanToolContext.h"
#include "render/PlanTrackStore.h"

// Only the part after the last dot counts, in any case: "plan.SVG" gives Svg, "plan.svg.bak" gives
// nullopt.
std::optional<VectorFormat> vectorFormatOf(const QString& path) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix == QLatin1String("svg")) return VectorFormat::Svg;
  if (suffix == QLatin1String("dxf")) return VectorFormat::Dxf;
  return std::nullopt;
}

VectorExportEnd writePlanVectorFile(const TrackStore& tracks, const Grundplatte* baseboard,
                                    const DisplaySettings& display, const QString& path, VectorFormat format,
                                    const QString& title, PrintProgress& progress, QString* error) {
  // The bar's maximum is one step per track and one more.
  progress.start(vector_export_texts::kProgressCaption, QFileInfo(path).fileName(), tracks.CountTracks() + 1);
  bool cancelled = false;
  const PlanLayers layers = collectPlanLayers(tracks, baseboard, display, &progress, &cancelled);
  // Either the collector's flag or the dialog's button stops the export before any bytes are
  // built, so the file on disk stays as it was.
  if (cancelled || progress.cancelled()) {
    progress.finish();
    return VectorExportEnd::Cancelled;
  }
  const QByteArray bytes = format == VectorFormat::Svg ? svgDocument(layers, title) : dxfDocument(layers);
  const bool written = writeFileAtomically(path, bytes, error);
  progress.finish();
  return written ? VectorExportEnd::Written : VectorExportEnd::Failed;
}

void exportPlanVector(PlanToolContext& context, VectorFormat format, PrintProgress& progress) {
  UserDialogs& dialogs = *context.dialogs;
  const bool svg = format == VectorFormat::Svg;
  const QString start = context.settings ? context.settings->LastPath : QString();
  const QString chosen = dialogs.chooseSaveFile(export_texts::kDialogTitle, start,
                                                svg ? vector_export_texts::kSvgFilter : vector_export_texts::kDxfFilter);
  // An empty name means the dialog was dismissed; LastPath is left unchanged too.
  if (chosen.isEmpty()) return;
  if (context.settings) context.settings->LastPath = QFileInfo(chosen).absolutePath() + QLatin1Char('/');
  const QString name = withExportExtension(chosen, svg ? QStringLiteral(".svg") : QStringLiteral(".dxf"));
  // The file dialog asked about the name as chosen, not about this one.
  if (name != chosen && QFileInfo::exists(name) &&
      !dialogs.askYesNo(MessageIcon::Question, export_texts::kDialogTitle, print_texts::replaceQuestion(name)))
    return;
  PlanHooks fallback;
  PlanHooks& hooks = context.hooks ? *context.hooks : fallback;
  hooks.setBusy(true);
  const PlanTrackStore store(*context.plan);
  DisplaySettings display = context.picture ? context.picture->settings() : DisplaySettings{};
  const VectorExportEnd end =
      writePlanVectorFile(store, &context.plan->Platte, display, name, format, printPlanName(*context.plan), progress);
  hooks.setBusy(false);
  // A cancelled export ends silently; only a failed write shows a message, and the error text is
  // not asked for.
  if (end == VectorExportEnd::Failed)
    dialogs.showMessage(MessageIcon::Error, dialogs.programTitle(),
                        svg ? vector_export_texts::kSvgFailed : vector_export_texts::kDxfFailed);
}
