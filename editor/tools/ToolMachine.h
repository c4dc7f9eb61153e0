#pragma once
// The plan window's tools as a stack: one resting tool at the bottom (Idle, Placing or Connect,
// which follow the chosen track and the connect tool), and above it the states that a press or a
// key starts and that end by themselves (Band, Moving, Handle, CtrlHover). Events run from the top
// down until a tool handles them (EditorTool.h). The tools are made once, from the registry.

#include <memory>
#include <vector>

#include "editor/tools/EditorTool.h"

class ToolMachine {
 public:
  ToolMachine();
  ~ToolMachine();
  ToolMachine(const ToolMachine&) = delete;
  ToolMachine& operator=(const ToolMachine&) = delete;

  EditorTool& tool(ToolId id) const;
  template <class T>
  T& get(ToolId id) const {
    return static_cast<T&>(tool(id));
  }

  // The tools from the bottom up; the bottom one rests.
  const std::vector<EditorTool*>& stack() const { return stack_; }
  EditorTool& top() const { return *stack_.back(); }
  EditorTool& bottom() const { return *stack_.front(); }
  bool active(ToolId id) const;

  // The resting tool becomes `id` (the old one exits, the new one enters); the tools above stay.
  void rest(ToolContext& c, ToolId id);
  // `id` goes on top and enters; nothing happens when it is on the stack already.
  void push(ToolContext& c, ToolId id);
  // `id` exits and leaves the stack wherever it lies; a resting tool stays (rest() replaces it).
  void leave(ToolContext& c, ToolId id);

  // Offers an event to the tools from the top down until one handles it; whether one did. A tool
  // may change the stack while it handles the event: the offer goes on below it.
  template <class Event>
  bool offer(ToolContext& c, bool (EditorTool::*handler)(ToolContext&, const Event&), const Event& e) {
    for (int i = int(stack_.size()) - 1; i >= 0; --i) {
      if (i >= int(stack_.size())) i = int(stack_.size()) - 1;
      if ((stack_[std::size_t(i)]->*handler)(c, e)) return true;
    }
    return false;
  }

 private:
  std::vector<std::unique_ptr<EditorTool>> tools_;  // one of each, by id
  std::vector<EditorTool*> stack_;
};
