#pragma once
// What error reports and new plans need to know about the system and its user.

#include <QString>

// The name of the operating system for error reports; "Unbekanntes Betriebssystem" when none of the
// known names fits.
QString GetOS();
// The name for a system of kernel type and version as QSysInfo reports them.
QString osNameFor(const QString& kernelType, const QString& kernelVersion);

// The login name of the current user (at most 254 characters, blanks trimmed); empty when unknown.
QString UserName();
