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
#include <vector>

#include "editor/EditorOperations.h"
#include "editor/EditorSettings.h"
#include "editor/EditorView.h"
#include "editor/TrackList.h"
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

class PlanEditor {
 public:
  static inline const QString kNoTrackToLay = QStringLiteral("Es ist kein Gleis zum Verlegen gewählt!");
  static constexpr std::int16_t kNone = kNoTrack;
  static constexpr int kToolMode = 2;
  // Within this distance (plan units) a free point counts as clicked when arrows are off.
  static constexpr float kNearPointDistance = 10;

  PlanEditor(Plan& plan, PlanPicture& picture, EditorView* view = nullptr);

  Plan& plan() const { return *plan_; }
  PlanPicture& picture() const { return *picture_; }
  UserDialogs& dialogs() const;
  EditorView& view() const { return *view_; }
  void setView(EditorView* view);
  EditorOperations& operations() const { return *ops_; }
  void setOperations(EditorOperations* ops);
  const EditorSettings& settings() const { return settings_; }
  void setSettings(const EditorSettings& s);
  TrackList& trackList() { return trackList_; }
  const TrackList& trackList() const { return trackList_; }

  // State table.
  int Trackanzahl() const;
  std::int16_t Trackaktuell = kNone;
  std::int16_t SelectTrack = kNone;
  bool Segment = false;
  std::vector<std::int16_t> SegmentTracks;
  bool ActiveW = true;
  float MousePosX = 0;
  float MousePosY = 0;
  bool Markieren = false;
  float MarkStartX = 0;
  float MarkStartY = 0;
  bool Moving = false;
  float MoveStartX = 0;
  float MoveStartY = 0;
  bool CtrlHover = false;
  std::int16_t HoverTrack = kNone;
  bool Ignore = false;                 // a selection exists whose marking may not be visible
  std::int16_t GIndex = kNone;         // track for "&Anschlüsse tauschen"
  std::int16_t ChosenTrack = 0;        // 1-based list position of the chosen library track
  QRectF Markierung;                   // band while banding, selection extent afterwards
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

  // Commands.
  void SetMode(int Mode);
  void SelectAll();
  void SelectConnectedTracks(int Index);
  void toggleSelection(int track);
  void clearSelection();
  void ActivebordersVisibleFalse(bool Draw);
  void BauenVisibleFalse();
  void RefreshMenu(int UseIndex = kNone);
  EditCommandState commandState() const { return commands_; }
  // The list chose a definition (1-based) or none (0).
  void chooseTrack(int chosen);
  int AddTrack(int TrackBiblioIndex);
  void PlaceTrack(float x, float y, float angle);
  void placeByClick(QPointF p, bool onPlan);
  // Nearest free point of `track` within kNearPointDistance of p, -1 for none.
  int nearestFreePoint(int track, QPointF p) const;
  // Lowest free point of `track`, -1 for none.
  int lowestFreePoint(int track) const;
  // The plan was replaced (new, load): the editor forgets tracks, selection and the chosen track.
  void planReplaced(bool keepChosen = false);
  void setStatusText(const QString& text);

  // Drag pictures: the live picture of the selection and the background it is copied onto.
  QImage meme;
  QRect movePictureRect;  // where the live picture stands on the plan picture (pixels), empty if none
  QRectF dragOutline;     // outline while moving without the live picture (plan units), null if none
  QRectF moveUnion;       // U: the selected images widened by 10 units

 private:
  void startBand(QPointF p);
  bool finishBand(QPointF p);  // true when it selected
  void bandSelect();
  void startMove(QPointF p);
  void markSelection();
  void computeExtent();
  void afterSelection();
  void restoreHoverColor();
  bool selected(int track) const;
  void showArrowsFor(int track);
  void resetPlanPointer();
  void scrollBy(int dh, int dv);
  void scrollTo(int h, int v);
  bool validTrack(int t) const { return t >= 0 && t < Trackanzahl(); }
  QRectF trackImage(int t) const;

  Plan* plan_;
  PlanPicture* picture_;
  EditorView defaultView_;
  EditorView* view_;
  EditorOperations defaultOps_;
  EditorOperations* ops_;
  EditorSettings settings_;
  TrackList trackList_;
  EditCommandState commands_;
  PlanPointer planPointer_ = PlanPointer::NoEntry;
  std::vector<PlanPointer> trackPointers_;
  int mode_ = 0;
  HitTarget captured_;
  bool buttonHeld_ = false;
  QImage mem_;  // the selection drawn at its place relative to U
};
