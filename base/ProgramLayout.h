#pragma once
// Where the two programs find their files and where the user's own files go, decided from where
// the running program lies. There are two layouts:
//
// - A program folder (the build's staged `Ferolin/`, or a copy of it): `ferolin`, `Data/kestrin`,
//   `Data/fileicon.ico`, `Data/fileicon2.ico`, `Bibliotheken/` and `DokLumvex.pdf` side by side.
//   The user writes into it: the libraries, and Error.txt while the folder takes it.
// - Installed (`cmake --install`, the Debian package): `bin/ferolin`, `bin/kestrin`, and
//   `share/lumvard/` holding `Data/`, `Bibliotheken/` and `DokLumvex.pdf`, read-only. The user's
//   library folder is `$XDG_DATA_HOME/lumvard/Bibliotheken/`, the system's starter libraries are
//   read beside it, and reports go to `$XDG_STATE_HOME/lumvard/`.
//
// "The program folder" (`AppPath`) is the folder holding `Data/`, `Bibliotheken/` and the
// manual in both layouts, so what reads those finds them the same way.

#include <QString>

struct ProgramLayout {
  enum class Program { Ferolin, Kestrin };

  bool installed = false;
  QString programFolder;        // Data/, Bibliotheken/, DokLumvex.pdf; ends with "/"
  QString kestrinProgram;       // the library creator's program file
  QString libraryFolder;        // the library folder the user writes; ends with "/"
  QString systemLibraryFolder;  // the system's libraries, read beside libraryFolder; empty when none
  QString reportFolder;         // where Error.txt goes first; ends with "/"

  // The layout around a program file lying in `executableFolder`: Ferolin lies in the program
  // folder itself, Kestrin in its `Data/`; installed, both lie in `bin/`.
  static ProgramLayout around(const QString& executableFolder, Program program = Program::Ferolin);
  // The layout whose program folder is `programFolder`: installed when it is the `share/lumvard`
  // of an installation (the programs lie in its `bin/`).
  static ProgramLayout ofProgramFolder(const QString& programFolder);
  // The running program's (Ferolin's unless told otherwise).
  static ProgramLayout current(Program program = Program::Ferolin);

  // The system's library folder to read beside the library folder `folder`: the installed
  // program's starter libraries when `folder` is the user's library folder, else empty.
  QString systemLibrariesBeside(const QString& folder) const;
};

// "$XDG_DATA_HOME/lumvard/Bibliotheken/" (default ~/.local/share): an installed program's library
// folder for this user.
QString userLibraryFolder();
// "$XDG_STATE_HOME/lumvard/" (default ~/.local/state): an installed program's error reports.
QString userStateFolder();
// Whether two folder paths name the same folder (trailing separators and "." steps aside).
bool sameFolder(const QString& a, const QString& b);
