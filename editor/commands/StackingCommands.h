#pragma once
// "In den &Vordergrund", "In den &Hintergrund" and the tunnel flag "&Im Tunnel".

#include "editor/commands/CommandContext.h"

namespace editcmd {

void bringToFront(CommandContext& c);
void sendToBack(CommandContext& c);
// Sets or clears the tunnel flag of the selection (or the current track); tunnel tracks go to
// the back, the others to the front.
void SetTunnel(CommandContext& c, bool state);

}  // namespace editcmd
