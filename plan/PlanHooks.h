#pragma once
// What the plan model asks of the windows around it: drawing, the undo list, the track list,
// the main window, the progress window. Every call has an empty default, so the model runs
// headless; the editor and the application fill in what they own.

#include <QSize>
#include <QString>

class PlanHooks {
 public:
  virtual ~PlanHooks() = default;

  // Draws one placed track (both passes when beds are shown).
  virtual void drawTrack(int /*index*/) {}
  // Draws a track just joined to a neighbour; with beds shown the whole plan, as the bed of one
  // covers the rails of the other.
  virtual void drawJoinedTrack(int index) { drawTrack(index); }
  // Clears the plan picture and redraws raster, baseboard and every track.
  virtual void redrawPlan() {}
  // Clears the plan picture only.
  virtual void clearPicture() {}
  // Empties the undo list and shows the undo command disabled.
  virtual void clearUndo() {}
  // Forgets the current track, the selection and the connect tool; hides the selection frames;
  // refreshes the track list's mode.
  virtual void resetEditorState() {}
  // Runs the save command of the main window (after "Speichern?" was answered with Yes).
  virtual void runSaveCommand() {}
  // The main window's plan state (plan-dependent commands enabled).
  virtual void setPlanExists(bool /*exists*/) {}
  // The toolbar's save button after a plan was loaded.
  virtual void enableSaveButton() {}
  // Caption of the plan window.
  virtual void setCaption(const QString& /*caption*/) {}
  // The plan's size changed (plan units): the picture, scroll bars and zoom follow.
  virtual void planResized(int /*width*/, int /*height*/) {}
  // Size of the plan view in plan units; an invalid size means the plan picture's size.
  virtual QSize viewSize() const { return {}; }
  // The track list's library chooser must be refilled.
  virtual void librariesChanged() {}
  // The hourglass pointer over the whole program while a long step runs; calls pair up.
  virtual void setBusy(bool /*busy*/) {}
  // The progress window: a caption, a text line and a bar from 0 to `maximum`, shown without
  // waiting; the step that shows it hides it.
  virtual void showProgress(const QString& /*caption*/, const QString& /*text*/, int /*maximum*/) {}
  virtual void setProgressText(const QString& /*text*/) {}
  virtual void setProgressValue(int /*value*/) {}
  virtual void hideProgress() {}
  // The window shown offers "Abbrechen"; progressCancelled() tells whether it was pressed since.
  virtual void offerProgressCancel() {}
  virtual bool progressCancelled() const { return false; }
  // Lets pending window events run.
  virtual void processEvents() {}
};
