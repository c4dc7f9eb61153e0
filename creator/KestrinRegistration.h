#pragma once
// The library file type (".bbl") as the desktop knows it, opened with this Kestrin: written at every
// start and by `kestrin --register`.

#include <QString>
#include <QStringList>

#include "base/BatchResult.h"
#include "base/DesktopRegistration.h"

// The registration for the Kestrin in folder `appPath` (its icon "fileicon2.ico" lies beside it).
FileTypeRegistration kestrinFileType(const QString& appPath, const QString& programFile);

// Start-up: writes what differs, stops silently at the first file that cannot be written and does
// not wait for the desktop's caches. `programFile` empty: `appPath` + "kestrin".
DesktopRegistrationResult registerKestrinFileType(const QString& appPath, const QString& programFile = {},
                                                  const DesktopRegistrationOptions& options = {});

// `kestrin --register`: writes every file and prints each path, one per line; exit 0, or 3 with the
// reason on stderr (2 for operands it does not take).
BatchResult kestrinRegisterCommand(const QStringList& operands, const QString& appPath, const QString& programFile,
                                   const DesktopRegistrationOptions& options = {});
