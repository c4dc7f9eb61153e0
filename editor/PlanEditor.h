#pragma once
// The plan window's interaction core: selection, banding, moving, placing and appending, the keys
// and the enabling of the edit commands. Events arrive in plan units with VB-style button and
// shift values; what the window must show goes out through EditorView and the plan picture.
// The members of the state table keep their names.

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
#include "editor/EditorView.h"
#include "editor/TrackList.h"
#include "editor/commands/CommandContext.h"
#include "editor/commands/DialogModels.h"
#include "plan/Track.h"

class Plan;
class PlanPicture;
class UserDialogs;

// Buttons and shift states as the handlers receive them.
enum MouseButtonValue : int { kLeftButton = 1, kRightButton = 2, kMiddleButton = 4 };
enum ShiftValue : int { kShiftMask = 1, kCtrlMask = 2, kAltMask = 4 };

// What lies under a plan position: an append arrow, a track image or the plan itself.
struct HitTarget {
  enum Kind { PlanArea, TrackImage, Arrow } kind = PlanArea;
  int index = -1;
  bool operator==(const HitTarget&) const = default;
};

// The dialogs' contents between uses (the dialogs are hidden, not destroyed).
struct EditorDialogValues {
  std::optional<RotateDialogModel> rotate;  // created on first use with LastMP
  PositionDialogModel position;
  MovePlanDialogModel movePlan;
};

class PlanEditor : public EditorState, private TrackListEditor {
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

  // State table (the stored members are EditorState's).
  int Trackanzahl() const;
  bool ConnectTracks() const;
  bool ChangeSinceLastSave() const;

  // Mouse: the editor finds what lies under the pointer; while a button is held the events go to
  // what was pressed, as a captured mouse does.
  void mousePress(QPointF p, int button, int shift);
  void mouseMove(QPointF p, int buttons, int shift);
  void mouseRelease(QPointF p, int button, int shift);
  HitTarget hitTest(QPointF p) const;
  // Pointer image for position p.
  PlanPointer pointerAt(QPointF p) const;
  PlanPointer planPointer() const { return planPointer_; }

  // Handlers by target.
  void Gleisplan_MouseDown(int button, int shift, QPointF p);
  void Gleisplan_MouseMove(int button, int shift, QPointF p);
  void Gleisplan_MouseUp(int button, int shift, QPointF p);
  void trk_MouseDown(int index, int button, int shift, QPointF p);
  void trk_MouseMove(int index, int button, int shift, QPointF p);
  void trk_MouseUp(int index, int button, int shift, QPointF p);
  void bauen_MouseUp(int Index, int button, int shift, QPointF p = {});
  // Drag of the selection: over the plan (auto-scroll) or a track, and the drop.
  void dragOver(QPointF p, bool overPlan);
  void drop(QPointF p);

  // Keys: Qt key codes; shift as above.
  void keyDown(int key, int shift, bool keypad = false);
  void keyUp(int key, int shift);

  // Selection and placing.
  void SetMode(int Mode);
  void SelectAll();
  void SelectConnectedTracks(int Index);
  void toggleSelection(int track);
  void clearSelection();
  void ActivebordersVisibleFalse(bool Draw);
  void BauenVisibleFalse();
  void RefreshMenu(int UseIndex = kNone);
  // The list chose a definition (1-based) or none (0).
  void chooseTrack(int chosen);
  // Escape: placing ends, the list entry is no longer chosen and clicks select again.
  void endPlacing();
  int AddTrack(int TrackBiblioIndex);
  void PlaceTrack(float x, float y, float angle);
  void placeByClick(QPointF p, bool onPlan);
  // The plan was replaced (new, load): the editor forgets tracks, selection and the chosen track.
  void planReplaced(bool keepChosen = false);
  void setStatusText(const QString& text);

  // The editing commands, as the menus, keys and dialogs run them.
  void startConnectTool();
  void endConnectTool();
  void disconnectTracks();
  void searchConnections();
  // "&Anschlüsse tauschen" on `track`.
  void swapConnections(int track);
  // The key A and the Edit menu's entry: swap GIndex, then GIndex becomes none.
  void swapAtGIndex();
  void MakeUndo();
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
  QPointF viewMiddle() const;
  void deleteSelection();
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
  void rotateDialog();
  void positionDialog();
  void movePlanDialog();
  // "&OK" of each dialog with the values it holds.
  void acceptRotateDialog();
  void acceptPositionDialog();
  void acceptMovePlanDialog();
  // Whether the position and move dialogs may open; the message why not is shown otherwise.
  bool canPosition();
  bool canMovePlan();

  // The first broken invariant of the editor state, empty when all hold: the tracks the editor
  // holds (single, swap and hover track, the selection list) are tracks of the plan or none
  // (Trackaktuell may also be one past the last), the selection names no track twice, and every
  // joint of the plan points back.
  QString invariantFault() const;
  // Asserts the invariants in debug builds; the editor calls it after each command and event.
  void checkEditorInvariants() const;

  // Runs an editing command on the editor state, then refreshes the menus when the command
  // changed them and repaints the overlay.
  void runCommand(const std::function<void(CommandContext&)>& op);
  // What the commands receive: the plan, the picture, this state and the hooks into the view.
  CommandContext context() { return CommandContext{*plan_, *picture_, *this, hooks_}; }

  // Drag pictures: the live picture of the selection and the background it is copied onto.
  QImage meme;
  QRect movePictureRect;  // where the live picture stands on the plan picture (pixels), empty if none
  QRectF dragOutline;     // outline while moving without the live picture (plan units), null if none
  QRectF moveUnion;       // U: the selected images widened by 10 units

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

  void startBand(QPointF p);
  bool finishBand(QPointF p);  // true when it selected
  void bandSelect();
  void startMove(QPointF p);
  void markTrack(int index, int frame);
  void markSelection();
  void afterSelection();
  void restoreHoverColor();
  void showArrowsFor(int track);
  void resetPlanPointer();
  void scrollBy(int dh, int dv);
  void scrollTo(int h, int v);
  // Scrolls so that `box` (plan units) is in view, centred when it was not wholly shown.
  void scrollIntoView(const QRectF& box);
  // The list's double-click without an end to append at: the chosen track in the middle of the
  // view, one step further on where the same track already lies there.
  void placeInMiddle();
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
  HitTarget captured_;
  std::optional<QPointF> pointer_;  // the last pointer position over the plan
  QPointF contextPoint_;             // where the track context menu was opened
  bool buttonHeld_ = false;
  bool running_ = false;    // a command runs
  bool menuDirty_ = false;  // the running command changed the menus
  QImage mem_;  // the selection drawn at its place relative to U
};
