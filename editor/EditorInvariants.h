#pragma once
// The editor state's invariants against its plan, checked after each command and event.

#include <QString>

#include "editor/EditorState.h"

class Plan;

// The first broken invariant, empty when all hold: the tracks the editor holds (single, swap and
// hover track, the selection list) are tracks of the plan or none (Trackaktuell may also be one
// past the last), the selection names no track twice, and every joint of the plan points back.
QString editorInvariantFault(const Plan& plan, const EditorState& s);
