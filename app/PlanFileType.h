#pragma once
// The plan file type (".glp") as the desktop knows it, opened with this Ferolin, and the batch
// commands that write or remove its registration.

#include <QString>
#include <QStringList>

#include "base/BatchResult.h"
#include "base/DesktopRegistration.h"

// The registration of plan files for the program at `ExePath` with the icon `IconPath`.
FileTypeRegistration planFileType(const QString& ExePath, const QString& IconPath);

// Writes what differs of the registration, stopping at the first failure; true when all is in place.
bool RegisterFileType(const QString& ExePath, const QString& IconPath, const DesktopRegistrationOptions& options = {});
// Removes it; true only when the MIME package and the desktop entry both were there.
bool UnregisterFileType(const DesktopRegistrationOptions& options = {});

// `--register`: writes every file and prints each path, one per line; exit 0, or 1 with the reason.
BatchResult registerPlanFileTypeCommand(const QStringList& operands, const QString& ExePath, const QString& IconPath,
                                        const DesktopRegistrationOptions& options = {});
// `--unregister`: removes the files and prints each path removed; exit 0, or 1 with the reason
// (also when nothing was registered).
BatchResult unregisterPlanFileTypeCommand(const QStringList& operands, const DesktopRegistrationOptions& options = {});
