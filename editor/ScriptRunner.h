#pragma once
// Headless command scripts: `ferolin --script FILE [--library-dir DIR]` drives the editor on a new
// plan, one command per line, through the same methods the windows call. Messages are printed
// instead of shown; questions take the answer of the last `answer` line. The command table is
// open: another room adds its commands with registerScriptCommands().

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "libraries/BatchResult.h"

class PlanEditor;
class Plan;
class LibrarySet;
class ScriptSession;

// Thrown by nothing: a handler returns an error text, empty when the line succeeded.
using ScriptHandler = std::function<QString(ScriptSession& session, const QStringList& args)>;

struct ScriptCommand {
  QString name;   // first word of the line
  QString usage;  // for the documentation and error texts
  ScriptHandler run;
};

// Every command known to the runner: the editor's own, then those registered.
const std::vector<ScriptCommand>& scriptCommands();
void registerScriptCommands(const std::vector<ScriptCommand>& commands);

// Registers commands when its object is constructed (a static object in another room's .cpp,
// which must be linked in, for example by referencing a function of that file).
struct ScriptCommandRegistrar {
  explicit ScriptCommandRegistrar(const std::vector<ScriptCommand>& commands) { registerScriptCommands(commands); }
};

// The editor with its plan, libraries and the fixed headless environment.
class ScriptSession {
 public:
  explicit ScriptSession(const QString& libraryDir);
  ~ScriptSession();
  PlanEditor& editor();
  Plan& plan();
  LibrarySet& libraries();
  // Output lines so far.
  QByteArray& out();
  void print(const QString& line);
  // The answer to the next questions.
  void setAnswer(bool yes);
  // Messages shown since the last call.
  QStringList takeMessages();

  struct Impl;
  std::unique_ptr<Impl> d;
};

// Runs the lines of a script; stops at the first failing line with its number.
BatchResult runScriptText(const QString& text, const QString& libraryDir);
// `--script FILE [--library-dir DIR]`.
BatchResult scriptCommand(const QStringList& operands);
