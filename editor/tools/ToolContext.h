#pragma once
// What every tool works with: the editor (its selection, pointers and commands, as ToolHost), the
// plan, its picture, the editor state, the view around the editor, the undo history and the tools.

class EditorView;
class Plan;
class PlanPicture;
class ToolHost;
class ToolMachine;
class UndoHistory;
struct EditorState;

struct ToolContext {
  ToolHost& editor;
  Plan& plan;
  PlanPicture& picture;
  EditorState& s;
  EditorView& view;
  UndoHistory& undo;
  ToolMachine& tools;
};
