#pragma once
// The shell's own windows (app/ui/ShellWindows.h) as the shell calls them, in the window and in
// `ferolin --script`: each gets its context from the shell.

#include "app/Shell.h"
#include "app/ui/ShellWindows.h"

// What the shell's windows get: on screen the main window as parent, in a script the session as
// the side of their windows and its output lines.
ShellWindowContext shellWindowContextFor(Shell& shell);
