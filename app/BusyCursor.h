#pragma once
// The hourglass for the whole program while a long step runs.

// Shows the busy pointer over every window of the program; calling it again keeps it.
void BusyCursor();
// Back to the normal pointer, however often BusyCursor was called.
void NormalCursor();
