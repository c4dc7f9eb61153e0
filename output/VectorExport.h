#pragma once
// Export of the plan as a drawing at true scale: SVG (output/SvgFile) or DXF (output/DxfFile),
// chosen by the file's extension, from the plan's layers (output/PlanLayers). The file is made in
// memory and written whole (base/AtomicWrite): a failed or cancelled export leaves nothing behind.

#include <QString>
#include <optional>

#include "render/DisplaySettings.h"

class PrintProgress;
class TrackStore;
struct Grundplatte;
struct PlanToolContext;

namespace vector_export_texts {
inline const QString kSvgFilter = QStringLiteral("SVG Dateien (*.svg)");
inline const QString kDxfFilter = QStringLiteral("DXF Dateien (*.dxf)");
inline const QString kSvgFailed = QStringLiteral("Die SVG-Datei konnte nicht gespeichert werden.");
inline const QString kDxfFailed = QStringLiteral("Die DXF-Datei konnte nicht gespeichert werden.");
inline const QString kProgressCaption = QStringLiteral("Gleisplan exportieren...");
}  // namespace vector_export_texts

enum class VectorFormat { Svg, Dxf };
// By the extension (".svg", ".dxf", any case); std::nullopt for others.
std::optional<VectorFormat> vectorFormatOf(const QString& path);

// How a vector export ended.
enum class VectorExportEnd { Written, Cancelled, Failed };

// The plan's tracks, baseboard and labels written to `path` in `format`; `display` gives the
// colours and the detail level (sleepers, bed). `error` tells why a write failed.
VectorExportEnd writePlanVectorFile(const TrackStore& tracks, const Grundplatte* baseboard,
                                    const DisplaySettings& display, const QString& path, VectorFormat format,
                                    const QString& title, PrintProgress& progress, QString* error = nullptr);

// "&SVG Format" and "&DXF Format": the file dialog ("Gleisplan exportieren ..."), the extension
// appended unless the name ends in it, then the plan as the display settings show it.
void exportPlanVector(PlanToolContext& context, VectorFormat format, PrintProgress& progress);
