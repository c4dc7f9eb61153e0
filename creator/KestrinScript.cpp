/*
 * Runs a text script against KestrinWindowModel with no window, one command name with its
 * arguments per line. Each line first goes to the main window's commands, then to those every
 * window takes. LineAnswers hands a line's argument to the one file or name dialog its command
 * opens, and ScriptDialogs prints everything else the model asks into `out`. When the model opens
 * the chooser, constructor or about window, its callback runs a nested runModal loop that reads
 * the following lines from the same source until that window closes. A stack of Window entries
 * tells `dump` and `preview` which window is on top.
 */
#include "creator/KestrinScript.h"

#include <QFile>
#include <QImage>
#include <functional>
#include <utility>
#include <map>
#include <memory>

#include "base/CommandOperands.h"
#include "base/ErrorSink.h"
#include "base/JsonText.h"
#include "base/ScriptDialogs.h"
#include "base/ScriptLines.h"
#include "creator/ConstructorDialogModel.h"
#include "creator/KestrinAbout.h"
#include "creator/KestrinWindowModel.h"
#include "creator/KindChooserModel.h"
#include "libraries/LibraryJson.h"
#include "render/PreviewDrawing.h"

namespace {

// Scripts draw previews at this size.
const QSize kScriptPreviewSize(300, 200);

using Args = QStringList;

// Joins the arguments from index `from` with single blanks: ["a","b","c"] with from 1 gives "b c".
QString rest(const Args& args, int from = 0) { return args.mid(from).join(QLatin1Char(' ')); }

// LABEL and what follows: a label holding a blank is quoted ("X Diff.").
bool splitLabel(const Args& args, QString& label, QString& text) {
  // No arguments: callers answer with their "LABEL TEXT erwartet" message.
  if (args.isEmpty()) return false;
  int end = 0;
  if (args[0].startsWith(QLatin1Char('"'))) {
    while (end < args.size() && !(args[end].endsWith(QLatin1Char('"')) && (end > 0 || args[0].size() > 1))) ++end;
    // No closing quote was found, so the line is refused.
    if (end == args.size()) return false;
    label = args.mid(0, end + 1).join(QLatin1Char(' '));
    // Strips the two quotes, which turns "\"X Diff.\"" into "X Diff.".
    label = label.mid(1, label.size() - 2);
  } else {
    // Unquoted label: end stays 0, so the text starts at argument 1.
    label = args[0];
  }
  text = rest(args, end + 1);
  return true;
}

// Writes one JSON key per label, in the order of the LabelledTexts.
void writeStringMap(JsonText& w, const LabelledTexts& texts) {
  w.beginObject();
  for (const auto& [label, text] : texts) {
    w.key(label.toUtf8().constData());
    w.str(text);
  }
  w.endObject();
}

// Always writes PNG, whatever the file's extension; on failure `error` names the file.
bool savePicture(const QImage& image, const QString& file, QString& error) {
  if (image.save(file, "PNG")) return true;
  error = QStringLiteral("Bild nicht gespeichert: ") + file;
  return false;
}

// A line's argument answers the one kind of dialog its command opens, once: `open FILE` answers the
// open choice, not a save choice that an "Änderungen speichern?" puts before it (that one is
// cancelled, so no library is written over a file the script meant to read).
class LineAnswers : public ScriptDialogs {
 public:
  using ScriptDialogs::ScriptDialogs;
  // Each slot holds the script's answer for one kind of dialog; an empty slot means the line gave
  // none.
  std::optional<QString> openAnswer, saveAnswer, nameAnswer;

  QString chooseOpenFile(const QString& title, const QString& folder, const QString& filter) override {
    // std::exchange takes the answer and empties the slot. A second open choice in the same
    // command therefore gets no answer, and withChoice sees the emptied slot as "taken".
    fileAnswer = std::exchange(openAnswer, std::nullopt);
    return ScriptDialogs::chooseOpenFile(title, folder, filter);
  }
  QString chooseSaveFile(const QString& title, const QString& folder, const QString& filter) override {
    fileAnswer = std::exchange(saveAnswer, std::nullopt);
    return ScriptDialogs::chooseSaveFile(title, folder, filter);
  }
  std::optional<QString> askText(const QString& title, const QString& prompt, const QString& defaultText) override {
    // The name input consumes nameAnswer in the same way.
    textAnswer = std::exchange(nameAnswer, std::nullopt);
    return ScriptDialogs::askText(title, prompt, defaultText);
  }
};

class KestrinScriptSession : public ScriptModal {
 public:
  // dialogs_ is declared before model_, so it exists when model_ takes it in its constructor.
  KestrinScriptSession()
      : dialogs_(QStringLiteral("Kestrin"), [this](const QString& line) { print(line); }), model_(dialogs_) {
    model_.findSystemInfo = false;
    // File choices start where the script runs, so no output names a machine's home.
    model_.fileFolder.clear();
    // Each window the model opens is run as a nested runModal loop over the script's lines.
    model_.windows.chooser = [this](KindChooserModel& chooser) { runChooser(chooser); };
    model_.windows.constructor = [this](ConstructorDialogModel& dialog) { runConstructor(dialog); };
    model_.windows.about = [this](KestrinAboutModel& about) { runAbout(about); };
    // Unexpected failures are a plain message, printed like the others.
    previousSink_ = setErrorSink([this](const QString&, const QString& description, int number) {
      // A nonzero number is appended directly to the description: "Fehler" with 5 prints
      // "Fehler5".
      dialogs_.showMessage(MessageIcon::None, dialogs_.programTitle(),
                           number ? description + QString::number(number) : description);
    });
  }
  ~KestrinScriptSession() override { setErrorSink(previousSink_); }
  KestrinScriptSession(const KestrinScriptSession&) = delete;
  KestrinScriptSession& operator=(const KestrinScriptSession&) = delete;

  // UTF-8 output, one newline-terminated line per print, plus the `dump` blocks.
  QByteArray out;

  void print(const QString& line) { out += line.toUtf8() + '\n'; }

  void run(ScriptLineSource& source) {
    // Kept so that nested runModal loops read from the same source.
    source_ = &source;
    QString name;
    Args args;
    // Stops once the model is closed or the source yields no further line.
    while (!model_.closed() && source.next(name, args)) {
      QString error = mainCommand(name, args);
      // The sentinel means the main window does not know the command. `anywhere` with an empty
      // caption then reports "unbekannter Befehl".
      if (error == kNotAWindowCommand) error = anywhere(name, args, QString());
      if (!error.isEmpty()) source.fail(error);
      // Ticks after every line, failing ones included, so the tree refresh in timerTick runs as it
      // would after a window event.
      model_.timerTick();
    }
    model_.removeTempFile();
  }

  // Returns whether the window closed; false means the lines ran out first.
  bool runModal(const QString& caption, const ScriptLineRunner& commands, const std::function<bool()>& closed) override {
    dialogs_.announceWindow(caption);
    QString name;
    Args args;
    while (!closed() && source_->next(name, args)) {
      QString error = commands(name, args);
      // Passing the caption makes an unknown command report that this window is open.
      if (error == kNotAWindowCommand) error = anywhere(name, args, caption);
      if (!error.isEmpty()) source_->fail(error);
      model_.timerTick();
    }
    return closed();
  }

 private:
  // The topmost window, for `dump` and `preview`.
  struct Window {
    // Each entry pushed in this file sets exactly one of the three pointers.
    KindChooserModel* chooser = nullptr;
    ConstructorDialogModel* constructor = nullptr;
    KestrinAboutModel* about = nullptr;
  };

  // Commands every window takes.
  QString anywhere(const QString& name, const Args& args, const QString& caption) {
    if (name == QLatin1String("answer")) {
      // Exactly one argument is parsed; the result is stored in dialogs_.answer.
      const std::optional<DialogAnswer> answer = args.size() == 1 ? dialogAnswerOf(args[0]) : std::nullopt;
      if (!answer) return QStringLiteral("answer yes|no|cancel erwartet");
      dialogs_.answer = *answer;
      return {};
    }
    if (name == QLatin1String("dump")) {
      if (!args.isEmpty()) return QStringLiteral("dump nimmt keine Angaben");
      // The dump goes straight into `out`, followed by a newline, without going through print.
      out += dump() + '\n';
      return {};
    }
    if (caption.isEmpty()) return QStringLiteral("unbekannter Befehl: ") + name;
    return QStringLiteral("Das Fenster \"%1\" ist offen: %2 geht hier nicht").arg(caption, name);
  }

  // Prints "DISABLED caption" and returns true for a disabled entry. Callers then return an empty
  // error, so a disabled entry does not fail the line.
  bool disabled(const QString& caption) {
    if (model_.enabled(caption)) return false;
    print(QStringLiteral("DISABLED ") + caption);
    return true;
  }

  // A menu entry whose dialog the argument answers; an argument no dialog took fails the line.
  QString withChoice(const Args& args, std::optional<QString>& answerSlot, const std::function<void()>& step) {
    // Puts the joined arguments into the slot, or clears it when there are none. After the step,
    // an empty slot means a dialog took the answer. Example: "open a.bbl" with nothing changed
    // lets chooseOpenFile take "a.bbl". If the discard question is cancelled, the slot still holds
    // the answer and the line fails.
    answerSlot = args.isEmpty() ? std::nullopt : std::optional<QString>(rest(args));
    step();
    const bool taken = !answerSlot;
    // Cleared so that a leftover answer never reaches a later command.
    answerSlot.reset();
    if (!args.isEmpty() && !taken) return QStringLiteral("kein Dialog hat die Angabe genommen: ") + rest(args);
    return {};
  }

  // `save`/`saveas`: a save that wrote nothing stops the script; a cancelled choice does not.
  QString saveLine(const Args& args, const std::function<bool()>& save) {
    bool saved = true;
    // If the choice counter grew and no file answer came with it, the save dialog was cancelled.
    // That is not an error; a save that returned false for another reason is.
    const int asked = dialogs_.choicesAsked;
    const QString error = withChoice(args, dialogs_.saveAnswer, [&] { saved = save(); });
    const bool cancelled = dialogs_.choicesAsked > asked && !dialogs_.fileAnswer;
    if (error.isEmpty() && !saved && !cancelled) return QStringLiteral("Die Gleisbibliothek wurde nicht gespeichert.");
    return error;
  }

  QString mainCommand(const QString& name, const Args& args) {
    // `new` answers the name input and `open` answers the open-file choice.
    if (name == QLatin1String("new")) return withChoice(args, dialogs_.nameAnswer, [&] { model_.newLibrary(); });
    if (name == QLatin1String("open")) return withChoice(args, dialogs_.openAnswer, [&] { model_.openLibrary(); });
    if (name == QLatin1String("save")) {
      // A disabled menu entry only prints; the line still succeeds.
      if (disabled(QStringLiteral("Speichern"))) return {};
      return saveLine(args, [&] { return model_.save(); });
    }
    if (name == QLatin1String("saveas")) {
      if (disabled(QStringLiteral("Speichern unter..."))) return {};
      return saveLine(args, [&] { return model_.saveAs(); });
    }
    if (name == QLatin1String("commandline")) {
      // Quotes around the whole text are stripped by the model.
      model_.commandLine(rest(args));
      return {};
    }
    if (name == QLatin1String("select")) {
      const QString text = rest(args);
      // Matches node text exactly; with duplicate texts the first node wins.
      const auto& nodes = model_.tree();
      for (size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].text == text) {
          model_.selectNode(int(i));
          return {};
        }
      return QStringLiteral("kein Knoten ") + text;
    }
    if (name == QLatin1String("treekey")) {
      static const std::map<QString, KestrinWindowModel::TreeKey> keys{
          {QStringLiteral("Up"), KestrinWindowModel::TreeKey::Up},
          {QStringLiteral("Down"), KestrinWindowModel::TreeKey::Down},
          {QStringLiteral("Home"), KestrinWindowModel::TreeKey::Home},
          {QStringLiteral("End"), KestrinWindowModel::TreeKey::End}};
      // Needs exactly one argument that is a known key name.
      const auto key = args.size() == 1 ? keys.find(args[0]) : keys.end();
      if (key == keys.end()) return QStringLiteral("treekey Up|Down|Home|End erwartet");
      model_.treeKey(key->second);
      return {};
    }
    if (name == QLatin1String("button")) {
      const QString caption = rest(args);
      static const std::map<QString, std::function<void(KestrinWindowModel&)>> buttons{
          {QStringLiteral("Gleis hinzufügen"), [](KestrinWindowModel& m) { m.addTrack(); }},
          {QStringLiteral("Gleis löschen"), [](KestrinWindowModel& m) { m.deleteTrack(); }},
          {QStringLiteral("Gleis bearbeiten"), [](KestrinWindowModel& m) { m.editTrack(); }},
          {QStringLiteral("BmpObjekt bearbeiten"), [](KestrinWindowModel&) {}}};
      const auto button = buttons.find(caption);
      if (button == buttons.end()) return QStringLiteral("keine Schaltfläche ") + caption;
      if (!disabled(caption)) button->second(model_);
      return {};
    }
    if (name == QLatin1String("view")) {
      // Needs exactly one argument, compared as a whole.
      if (args == Args{QStringLiteral("Symbolleiste")}) model_.toggleToolbar();
      else if (args == Args{QStringLiteral("Statusleiste")}) model_.toggleStatusBar();
      else return QStringLiteral("view Symbolleiste|Statusleiste erwartet");
      return {};
    }
    if (name == QLatin1String("about")) {
      model_.showAbout();
      return {};
    }
    if (name == QLatin1String("close")) {
      // requestClose fails when the discard question is cancelled; the script goes on with the
      // window still open.
      if (!model_.requestClose()) print(QStringLiteral("NOT CLOSED"));
      return {};
    }
    if (name == QLatin1String("type") || name == QLatin1String("typeon") || name == QLatin1String("key"))
      return nameField(name, args);
    if (name == QLatin1String("preview")) {
      if (args.size() != 1) return QStringLiteral("preview DATEI.png erwartet");
      const int k = model_.previewTrack();
      // previewTrack may be -1 or past the table, in which case the picture is drawn for a null
      // definition.
      const TrackDef* def = k >= 0 && k < int(model_.Table.TrackDefs.size()) ? &model_.Table.TrackDefs[size_t(k)] : nullptr;
      QString error;
      // The error string stays empty on success, so it doubles as the line's result.
      savePicture(previewPicture(def, kScriptPreviewSize, drawCreatorPreview), args[0], error);
      return error;
    }
    // Lets run() try the commands every window takes.
    return kNotAWindowCommand;
  }

  // The main window's one text field, "Name"; its caret stays at the end of the text.
  QString nameField(const QString& command, const Args& args) {
    QString label, text;
    if (!splitLabel(args, label, text)) return QStringLiteral("%1 LABEL TEXT erwartet").arg(command);
    if (label != QLatin1String("Name")) return QStringLiteral("kein Feld ") + label;
    // Without a library the field is reported as disabled, not as an error.
    if (!model_.libraryExists()) {
      print(QStringLiteral("DISABLED Name"));
      return {};
    }
    // `type` starts from an empty field; `typeon` and `key` start from the current name.
    QString field = command == QLatin1String("type") ? QString() : model_.nameField();
    if (command == QLatin1String("key")) {
      const std::optional<DialogKey> key = dialogKeyByName(text);
      if (!key) return QStringLiteral("keine Taste ") + text;
      // Only Backspace changes the text. Other known keys leave it as it is, and rename is still
      // called.
      if (*key == DialogKey::Backspace) field.chop(1);
    } else {
      // What the field refuses (too long, outside the code page) is not taken.
      for (QChar c : text)
        if (limitedCp1252Text(field + c, LibraryHeader::kBNameWidth) == field + c) field += c;
    }
    // rename returns early for an unchanged name, so the library is not marked as changed.
    model_.rename(field);
    return {};
  }

  void runChooser(KindChooserModel& chooser) {
    // Pushed before the loop so that `dump` sees the chooser, and popped after it closes.
    stack_.push_back({&chooser, nullptr, nullptr});
    runModal(KindChooserModel::kTitle, [&](const QString& name, const Args& args) { return chooserCommand(chooser, name, args); },
             [&] { return chooser.closed(); });
    // A chooser still open when the lines run out is cancelled.
    if (!chooser.closed()) chooser.cancel();
    stack_.pop_back();
  }

  QString chooserCommand(KindChooserModel& chooser, const QString& name, const Args& args) {
    if (name == QLatin1String("item") || name == QLatin1String("doubleitem")) {
      // The item must match a chooser entry's text exactly.
      const int index = int(KindChooserModel::items().indexOf(rest(args)));
      if (index < 0) return QStringLiteral("keine Gleisart ") + rest(args);
      if (name == QLatin1String("item")) chooser.clickItem(index);
      else chooser.doubleClickItem(index);
      return {};
    }
    if (name == QLatin1String("button")) {
      const QString caption = rest(args);
      if (caption == QLatin1String("OK")) {
        // A disabled OK prints and does nothing.
        if (!chooser.okEnabled()) print(QStringLiteral("DISABLED OK"));
        else chooser.ok();
      } else if (caption == QLatin1String("Abbrechen")) {
        chooser.cancel();
      } else {
        return QStringLiteral("keine Schaltfläche ") + caption;
      }
      return {};
    }
    return kNotAWindowCommand;
  }

  void runConstructor(ConstructorDialogModel& dialog) {
    stack_.push_back({nullptr, &dialog, nullptr});
    runModal(dialog.title(), [&](const QString& name, const Args& args) { return constructorCommand(dialog, name, args); },
             [&] { return !dialog.isOpen(); });
    stack_.pop_back();
  }

  QString constructorCommand(ConstructorDialogModel& dialog, const QString& name, const Args& args) {
    if (name == QLatin1String("type") || name == QLatin1String("typeon")) {
      QString label, text;
      if (!splitLabel(args, label, text)) return QStringLiteral("%1 LABEL TEXT erwartet").arg(name);
      // typeon passes true; `type` returns false for an unknown label.
      if (!dialog.type(label, text, name == QLatin1String("typeon"))) return QStringLiteral("kein Feld ") + label;
      return {};
    }
    if (name == QLatin1String("key")) {
      QString label, keyName;
      if (!splitLabel(args, label, keyName)) return QStringLiteral("key LABEL TASTE erwartet");
      const std::optional<DialogKey> key = dialogKeyByName(keyName);
      if (!key) return QStringLiteral("keine Taste ") + keyName;
      if (!dialog.key(label, *key)) return QStringLiteral("kein Feld ") + label;
      return {};
    }
    if (name == QLatin1String("button")) {
      const QString caption = rest(args);
      // Done and Disabled succeed; an unknown caption fails the line.
      switch (dialog.press(caption)) {
        case PressResult::Done: return {};
        case PressResult::Disabled: print(QStringLiteral("DISABLED ") + caption); return {};
        case PressResult::Unknown: return QStringLiteral("keine Schaltfläche ") + caption;
      }
    }
    if (name == QLatin1String("spur")) {
      if (!dialog.chooseSpur(rest(args))) return QStringLiteral("keine Spur ") + rest(args);
      return {};
    }
    if (name == QLatin1String("preview")) {
      if (args.size() != 1) return QStringLiteral("preview DATEI.png erwartet");
      QString error;
      // The picture comes from the open dialog's own preview.
      savePicture(dialog.previewImage(kScriptPreviewSize), args[0], error);
      return error;
    }
    return kNotAWindowCommand;
  }

  void runAbout(KestrinAboutModel& about) {
    stack_.push_back({nullptr, nullptr, &about});
    runModal(KestrinAboutModel::kTitle,
             [&](const QString& name, const Args& args) -> QString {
               // The about window takes only `button`; other commands fall back to `anywhere`.
               if (name != QLatin1String("button")) return kNotAWindowCommand;
               const QString caption = rest(args);
               if (caption == QLatin1String("OK")) about.ok();
               else if (caption == QLatin1String("Systeminfo...")) about.systemInfo();
               else return QStringLiteral("keine Schaltfläche ") + caption;
               return {};
             },
             [&] { return about.closed(); });
    stack_.pop_back();
  }

  // Builds one JSON object. The library's fields appear only when a library exists, followed by
  // the tree, the selection, the table, the file names, the frames, the enabled and checked maps,
  // the preview state and the topmost window.
  QByteArray dump() const {
    JsonText w;
    w.beginObject();
    // Serialises and reads back the library, so the dump shows the bytes a save would write,
    // limited to AllTracks definitions.
    if (model_.libraryExists()) writeLibraryJsonFields(w, readLibraryBytes(model_.libraryBytes()));
    w.key("tree");
    w.beginArray();
    for (const KestrinTreeNode& node : model_.tree()) w.str(node.text);
    w.endArray();
    w.key("selected");
    if (model_.selectedNode() < 0) w.null();
    else w.str(model_.tree()[size_t(model_.selectedNode())].text);
    w.key("CurrentIndex");
    w.integer(model_.CurrentIndex);
    w.key("HasTracks");
    w.boolean(model_.Table.HasTracks);
    w.key("Edit");
    w.boolean(model_.Table.Edit);
    w.key("table");
    w.beginArray();
    for (const TrackDef& def : model_.Table.TrackDefs) writeTrackDefJson(w, def);
    w.endArray();
    w.key("file");
    w.str(model_.currentFile());
    w.key("Path");
    w.str(model_.Path);
    w.key("temp");
    w.str(model_.tempFileName());
    w.key("changed");
    w.boolean(model_.changed());
    w.key("status");
    w.str(model_.statusText());
    w.key("frame");
    w.beginObject();
    w.key("Gleisbibliothek");
    writeStringMap(w, model_.libraryFrame());
    w.key("Gleis");
    if (model_.trackFrame()) writeStringMap(w, *model_.trackFrame());
    else w.null();
    w.endObject();
    w.key("enabled");
    w.beginObject();
    for (const QString& caption : KestrinWindowModel::captions()) {
      w.key(caption.toUtf8().constData());
      w.boolean(model_.enabled(caption));
    }
    w.endObject();
    w.key("checked");
    w.beginObject();
    w.key("Symbolleiste");
    w.boolean(model_.toolbarVisible());
    w.key("Statusleiste");
    w.boolean(model_.statusBarVisible());
    w.endObject();
    w.key("preview");
    w.beginObject();
    w.key("Track");
    w.integer(model_.previewTrack());
    w.key("label");
    const int k = model_.previewTrack();
    // True when there is no valid track to draw: the index is out of range or Gueltig is false.
    w.boolean(k < 0 || k >= int(model_.Table.TrackDefs.size()) || !model_.Table.TrackDefs[size_t(k)].Gueltig);
    w.endObject();
    w.key("dialog");
    // `dialog` is null when no window is open.
    if (stack_.empty()) {
      w.null();
    } else if (const Window& top = stack_.back(); top.constructor) {
      // A constructor writes its own JSON; a chooser gets its title, items, selection and OK
      // state; otherwise the about window gets only its title.
      top.constructor->dumpJson(w);
    } else if (top.chooser) {
      w.beginObject();
      w.key("title");
      w.str(KindChooserModel::kTitle);
      w.key("items");
      w.beginArray();
      for (const QString& item : KindChooserModel::items()) w.str(item);
      w.endArray();
      w.key("selected");
      if (top.chooser->selected() < 0) w.null();
      else w.str(top.chooser->selectedItem());
      w.key("OK");
      w.boolean(top.chooser->okEnabled());
      w.endObject();
    } else {
      w.beginObject();
      w.key("title");
      w.str(KestrinAboutModel::kTitle);
      w.endObject();
    }
    w.endObject();
    return w.out;
  }

  // Destroyed after model_, which still refers to it.
  LineAnswers dialogs_;
  KestrinWindowModel model_;
  ErrorSinkFunction previousSink_;
  ScriptLineSource* source_ = nullptr;
  std::vector<Window> stack_;
};

}  // namespace

const QStringList& kestrinScriptCommandNames() {
  // Each command name the dispatchers handle, in a fixed order.
  static const QStringList names{
      QStringLiteral("new"),    QStringLiteral("open"),      QStringLiteral("save"),   QStringLiteral("saveas"),
      QStringLiteral("commandline"), QStringLiteral("select"), QStringLiteral("treekey"), QStringLiteral("button"),
      QStringLiteral("item"),   QStringLiteral("doubleitem"), QStringLiteral("spur"),  QStringLiteral("type"),
      QStringLiteral("typeon"), QStringLiteral("key"),        QStringLiteral("view"),  QStringLiteral("about"),
      QStringLiteral("close"),  QStringLiteral("answer"),     QStringLiteral("preview"), QStringLiteral("dump")};
  return names;
}

BatchResult runKestrinScript(const QString& text) {
  // The session's destructor restores the previous error sink when this returns.
  KestrinScriptSession session;
  ScriptLineSource source(text);
  session.run(source);
  BatchResult r;
  // The output is kept even when a line failed.
  r.out = session.out;
  if (source.failed()) {
    r.error = source.failure();
    r.exitCode = 1;
  }
  return r;
}

BatchResult kestrinScriptCommand(const QStringList& operands) {
  BatchResult r;
  const CommandOperands parsed = parseCommandOperands(operands, {});
  // Exactly one positional operand is required; otherwise exit 2.
  if (!parsed.error.isEmpty() || parsed.positional.size() != 1) {
    r.error = parsed.error.isEmpty() ? QStringLiteral("--script erwartet eine Skriptdatei.") : parsed.error;
    r.exitCode = 2;
    return r;
  }
  QFile file(parsed.positional[0]);
  // A file that cannot be opened gives exit 3 with Qt's error text.
  if (!file.open(QIODevice::ReadOnly)) {
    r.error = QStringLiteral("Das Skript %1 konnte nicht gelesen werden: %2").arg(parsed.positional[0], file.errorString());
    r.exitCode = 3;
    return r;
  }
  // The script is decoded as UTF-8.
  return runKestrinScript(QString::fromUtf8(file.readAll()));
}
