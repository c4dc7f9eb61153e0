/*
 * Keeps one instance of each editor tool and a stack of pointers into them. The constructor sorts
 * the registry's tools by id, so that tool(id) can index the vector directly, and starts the stack
 * with Idle. rest() swaps only the bottom entry, push() adds on top unless the tool is already
 * there, and leave() removes it from anywhere above the bottom. Each change updates the stack
 * before the affected tool's exit or enter runs.
 */
#include "editor/tools/ToolMachine.h"

#include <QtGlobal>
#include <algorithm>

#include "editor/tools/ToolRegistry.h"

ToolMachine::ToolMachine() : tools_(makeEditorTools()) {
  // Sorting makes each position equal to its id; the assertion then checks that no id is missing
  // or doubled (seven tools must carry ids 0 to 6).
  std::sort(tools_.begin(), tools_.end(), [](const auto& a, const auto& b) { return a->id() < b->id(); });
  for (std::size_t i = 0; i < tools_.size(); ++i)
    Q_ASSERT_X(tools_[i]->id() == ToolId(i), "ToolMachine", "one tool per id, every id registered");
  // Nothing is entered yet: a new editor rests in Idle, which needs no entry.
  stack_.push_back(&tool(ToolId::Idle));
}

ToolMachine::~ToolMachine() = default;

EditorTool& ToolMachine::tool(ToolId id) const { return *tools_[std::size_t(id)]; }

bool ToolMachine::active(ToolId id) const {
  return std::any_of(stack_.begin(), stack_.end(), [&](const EditorTool* t) { return t->id() == id; });
}

void ToolMachine::rest(ToolContext& c, ToolId id) {
  EditorTool& next = tool(id);
  if (stack_.front() == &next) return;
  Q_ASSERT(next.resting());
  EditorTool* old = stack_.front();
  stack_.front() = &next;
  old->exit(c);
  next.enter(c);
}

void ToolMachine::push(ToolContext& c, ToolId id) {
  if (active(id)) return;
  EditorTool& next = tool(id);
  stack_.push_back(&next);
  next.enter(c);
}

void ToolMachine::leave(ToolContext& c, ToolId id) {
  // The search starts above the bottom, so leave() never removes the resting tool.
  auto it = std::find_if(stack_.begin() + 1, stack_.end(), [&](const EditorTool* t) { return t->id() == id; });
  if (it == stack_.end()) return;
  EditorTool* gone = *it;
  stack_.erase(it);
  gone->exit(c);
}
