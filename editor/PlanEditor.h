#pragma once
// The plan window's interaction core: it passes the window's events (plan units, VB-style button
// and shift values) to its tools (editor/tools/, one class per interaction state), keeps the
// selection, the pointers and the enabling of the edit commands, and runs the editing commands.
// What the window must show goes out through EditorView and the plan picture. The members of the
// state table keep their names; those that name a state (Markieren, Moving, CtrlHover,
// ConnectTracks) are read-only questions to the tools.

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "editor/EditorSettings.h"
#include "editor/EditorState.h"
#include "render/TiledPicture.h"
#include "editor/EditorView.h"
#include "editor/TrackList.h"
#include "editor/commands/CommandContext.h"
#include "editor/commands/DialogModels.h"
#include "editor/tools/ToolContext.h"
#include "editor/tools/ToolEvents.h"
#include "editor/tools/ToolHost.h"
#include "editor/tools/ToolMachine.h"
#include "plan/Track.h"

class Plan;
class PlanPicture;
class UserDialogs;

// The dialogs' contents between uses (the dialogs are hidden, not destroyed).
struct EditorDialogValues {
  std::optional<RotateDialogModel> rotate;  // created on first use with LastMP
  PositionDialogModel position;
  MovePlanDialogModel movePlan;
};

class PlanEditor : public EditorState, public ToolHost, private TrackListEditor {
 public:
  static constexpr int kToolMode = 2;

  PlanEditor(Plan& plan, PlanPicture& picture, EditorView* view = nullptr);
  PlanEditor(const PlanEditor&) = delete;
  PlanEditor& operator=(const PlanEditor&) = delete;

  Plan& plan() const { return *plan_; }
  PlanPicture& picture() const { return *picture_; }
  UserDialogs& dialogs() const;
  EditorView& view() const { return *view_; }
  void setView(EditorView* view);
  const EditorSettings& settings() const { return editorSettings; }
  void setSettings(const EditorSettings& s);
  TrackList& trackList() { return trackList_; }
  const TrackList& trackList() const { return trackList_; }

  // State table (the stored members are EditorState's; these four ask the tools).
  int Trackanzahl() const;
  bool ConnectTracks() const;
  bool ChangeSinceLastSave() const;
  // The selected tracks in index order: the selection list, else the one selected track; empty
  // without a selection. What the tools take for "&Markierung".
  std::vector<int> markedTracks() const;

  bool Markieren() const { return tools_.active(ToolId::Band); }
  bool Moving() const { return tools_.active(ToolId::Moving); }
  bool CtrlHover() const { return tools_.active(ToolId::CtrlHover); }

  // The tools: the stack, the one on top, and what the tools share.
  const ToolMachine& tools() const { return tools_; }
  ToolId activeTool() const { return tools_.top().id(); }
  ToolContext toolContext();

  // Mouse: the editor finds what lies under the pointer; while a button is held the events go to
  // what was pressed, as a captured mouse does.
  void mousePress(QPointF p, int button, int shift);
  void mouseMove(QPointF p, int buttons, int shift);
  void mouseRelease(QPointF p, int button, int shift);
  // The wheel over the plan; false when no tool took it (the window then zooms).
  bool wheel(QPointF p, int delta, int shift);
  HitTarget hitTest(QPointF p) const override;
  // Pointer image for position p.
  PlanPointer pointerAt(QPointF p) const;
  PlanPointer planPointer() const { return planPointer_; }
  void setPlanPointer(PlanPointer p) override { planPointer_ = p; }
  // Crosshair with a chosen track, else the no-entry pointer.
  void resetPlanPointer() override;
  // The pointer of a hovered track: the plus or double arrow near a free end (connect tool, arrows
  // off), the move pointer over the selection.
  void updateTrackPointer(int track, QPointF p) override;
  // Every track has a pointer slot.
  void fitTrackPointers() override;

  // A click on append arrow `Index` (the arrow's own handler).
  void bauen_MouseUp(int Index, int button, int shift, QPointF p = {}) override;
  // One step of dragging the selection (over the plan: auto-scroll, or over a track).
  void dragOver(QPointF p, bool overPlan);
  // While the selection is dragged: the outline without the live picture (plan units, null if
  // none), where the live picture stands (pixels, empty if none) and the background under it.
  QRectF dragOutline() const;
  QRect movePictureRect() const;
  const TiledPicture& moveBackground() const;

  // Keys: Qt key codes; shift as above.
  void keyDown(int key, int shift, bool keypad = false);
  void keyUp(int key, int shift);

  // Selection and placing.
  void SetMode(int Mode);
  void SelectAll() override;
  void SelectConnectedTracks(int Index) override;
  void toggleSelection(int track) override;
  void clearSelection() override;
  void ActivebordersVisibleFalse(bool Draw) override;
  void BauenVisibleFalse() override;
  void RefreshMenu(int UseIndex = kNone) override;
  void markTrack(int index, int frame) override;
  void markSelection() override;
  // After a selection: the rotate handle (with `Rotate`) and the commands' enabling.
  void afterSelection() override;
  // Shows the append arrows of `track`; it becomes SelectTrack when it has any.
  void showArrowsFor(int track) override;
  // HoverTrack gets back its colour: the selection's where it is selected and marked in colour.
  void restoreHoverColor() override;
  // The list chose a definition (1-based) or none (0).
  void chooseTrack(int chosen);
  // Escape: placing ends, the list entry is no longer chosen and clicks select again.
  void endPlacing() override;
  int AddTrack(int TrackBiblioIndex) override;
  void PlaceTrack(float x, float y, float angle);
  void placeByClick(QPointF p, bool onPlan);
  // The plan was replaced (new, load): the editor forgets tracks, selection and the chosen track.
  void planReplaced(bool keepChosen = false);
  void setStatusText(const QString& text);
  // Where the track context menu was opened (its "&Einfügen" pastes there).
  void setContextPoint(QPointF p) override { contextPoint_ = p; }
  void scrollBy(int dh, int dv) override;
  void scrollTo(int h, int v) override;

  // The editing commands, as the menus, keys and dialogs run them.
  void startConnectTool() override;
  void endConnectTool() override;
  void disconnectTracks() override;
  void searchConnections();
  // "&Anschlüsse tauschen" on `track`.
  void swapConnections(int track) override;
  // The key A and the Edit menu's entry: swap GIndex, then GIndex becomes none.
  void swapAtGIndex() override;
  void MakeUndo();
  // Records what was changed outside the editor's commands (a repair, clearing the view) as a step.
  void recordChange(const QString& label);
  // "&Wiederholen" (its caption and enabling: UndoHistory).
  void MakeRedo();
  void copySelection();
  void cutSelection();
  // "Ei&nfügen": the copy goes where the pointer is over the plan, else into the middle of the
  // view; it is selected and scrolled into view.
  void paste();
  // The context menu's "&Einfügen": where the menu was opened.
  void pasteAtContextMenu();
  // The copy's box centred on `centre` (plan units).
  void pasteAt(QPointF centre);
  // The pointer left the plan (the window tells it): a paste goes into the middle of the view.
  void pointerLeft();
  // Where a paste lands now: the last pointer position over the plan, else the view's middle.
  QPointF pastePoint() const;
  // The middle of the visible part of the plan, in plan units.
  QPointF viewMiddle() const override;
  void deleteSelection() override;
  void bringToFront();
  void sendToBack();
  // "&Im Tunnel" with that state; both menus' marks follow.
  void setTunnel(bool inTunnel);
  // Choosing "&Im Tunnel" in the context menu (fromContext) or the Edit menu flips that entry's mark.
  void toggleTunnel(bool fromContext);
  // The "&Drehen" entries: a fixed angle about LastMP, or 0 for the dialog.
  void rotateBy(float degrees);
  void rotateAbout(float degrees, int pivot);
  // Drags the rotate handle's circle to p and releases it there; false when no handle is shown.
  bool dragHandleTo(QPointF p);

  // The dialogs: their values live here between uses; the window shows them through these
  // functions (true for "&OK"). Without them (headless) a dialog counts as cancelled.
  std::function<bool(RotateDialogModel&)> showRotateDialog;
  std::function<bool(PositionDialogModel&)> showPositionDialog;
  std::function<bool(MovePlanDialogModel&)> showMovePlanDialog;
  EditorDialogValues dialogValues;
  RotateDialogModel& rotateDialogModel();
  void rotateDialog() override;
  void positionDialog() override;
  void movePlanDialog();
  // "&OK" of each dialog with the values it holds.
  void acceptRotateDialog();
  void acceptPositionDialog();
  void acceptMovePlanDialog();
  // Whether the position and move dialogs may open; the message why not is shown otherwise.
  bool canPosition();
  bool canMovePlan();

  // The first broken invariant of the editor state, empty when all hold (editorInvariantFault).
  QString invariantFault() const;
  // Asserts the invariants in debug builds; the editor calls it after each command and event.
  void checkEditorInvariants() const;

  // Runs an editing command on the editor state, then refreshes the menus when the command
  // changed them and repaints the overlay.
  void runCommand(const std::function<void(CommandContext&)>& op) override;
  // What the commands receive: the plan, the picture, this state and the hooks into the view.
  CommandContext context() override { return CommandContext{*plan_, *picture_, *this, hooks_}; }
  int chosenLibrary() const override { return trackList_.BiblioIndex; }

 private:
  class Hooks : public CommandHooks {
   public:
    explicit Hooks(PlanEditor& e) : e_(&e) {}
    void statusChanged(const QString& text) override;
    void setBusy(bool busy) override;
    void selectionDisplayCleared() override;
    void handleChanged() override;
    void menuChanged(const EditMenuState& menu) override;
    void undoChanged(const QString& caption, bool enabled) override;
    void bringPanelToFront() override;

   private:
    PlanEditor* e_;
  };

  // What the track list asks of the editor.
  const LibrarySet& listLibraries() const override;
  const EditorSettings& listSettings() const override { return editorSettings; }
  EditorView& listView() const override { return *view_; }
  void listTrackChosen(int number, const QString& statusText) override;
  void listLibraryShown() override;
  void placeListTrack() override;
  int listChosenTrack() const override { return ChosenTrack; }
  void listChoiceEnded() override;

  // The resting tool follows the connect tool and the chosen track.
  void syncResting();
  // Scrolls so that `box` (plan units) is in view, centred when it was not wholly shown.
  void scrollIntoView(const QRectF& box);
  bool validTrack(int t) const { return t >= 0 && t < Trackanzahl(); }

  Plan* plan_;
  PlanPicture* picture_;
  EditorView defaultView_;
  EditorView* view_;
  Hooks hooks_{*this};
  TrackList trackList_;
  PlanPointer planPointer_ = PlanPointer::NoEntry;
  std::vector<PlanPointer> trackPointers_;
  int mode_ = 0;
  ToolMachine tools_;
  HitTarget captured_;
  std::optional<QPointF> pointer_;  // the last pointer position over the plan
  QPointF contextPoint_;             // where the track context menu was opened
  bool buttonHeld_ = false;
  bool running_ = false;    // a command runs
  bool menuDirty_ = false;  // the running command changed the menus
};
