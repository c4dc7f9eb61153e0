// Kestrin's main window, offscreen: clicks and keys on the real widgets reach the model, and the
// widgets show what the model holds; a track is added through the real chooser and dialog.
#include <gtest/gtest.h>

#include <QAction>
#include <QInputDialog>
#include <QMessageBox>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <functional>

#include "base/ui/QtDialogs.h"
#include "creator/ui/ConstructorDialog.h"
#include "creator/ui/KestrinMainWindow.h"
#include "creator/ui/KindChooserDialog.h"
#include "render/ui/TrackViewer.h"
#include "support/LibraryBuilder.h"
#include "support/RecordingDialogs.h"
#include "support/TempDir.h"

namespace {

// Tests queue answers in the recording dialogs' lists before an action and read what was asked
// from entries afterwards.
struct KestrinWindowTest : ::testing::Test {
  KestrinWindowTest() {
    dialogs.setProgramTitle(QStringLiteral("Kestrin"));
    // drei.bbl holds three tracks, two straights and a curve, so the tree shows Gleis1 to Gleis3
    // with the curve last.
    drei = dir.write(QStringLiteral("drei.bbl"), fixtures::library(QStringLiteral("Meine Gleise"),
                                                                    {fixtures::straight(10), fixtures::straight(20),
                                                                     fixtures::curve(40, 30)}));
    // The real modal constructor dialog runs here, so a test that adds a track must drive it from
    // a timer, as onNextModal does.
    window.runConstructorDialog = [](ConstructorDialogModel& model, QWidget* parent) { execConstructorDialog(model, parent); };
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
  }

  QTreeWidgetItem* item(const QString& text) {
    const QList<QTreeWidgetItem*> found = window.tree()->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    // Exact, recursive match over the whole tree; nullptr when no node has that text.
    return found.isEmpty() ? nullptr : found.front();
  }
  void click(QTreeWidgetItem* it) {
    // An ASSERT in a void helper only returns from the helper, so a missing item fails the test
    // without any click.
    ASSERT_TRUE(it);
    QTest::mouseClick(window.tree()->viewport(), Qt::LeftButton, {}, window.tree()->visualItemRect(it).center());
  }
  void openDrei() {
    // The file dialog's answer is queued before the action asks for it.
    dialogs.fileAnswers.push_back(drei);
    window.action(QStringLiteral("Öffnen..."))->trigger();
  }

  TempDir dir;
  QString drei;
  RecordingDialogs dialogs;
  KestrinWindowModel& model() { return window.model(); }
  // Declared last: built after dialogs and dir, which it uses, and destroyed before them.
  KestrinMainWindow window{dialogs};
};

// Runs `step` on the next modal window that is not `previous`, once it is shown.
void onNextModal(QWidget* previous, std::function<void(QWidget*)> step) {
  // A modal exec blocks the caller, so a timer polling every 10 ms finds the window from inside
  // its event loop; previous keeps a nested call from matching the dialog that is already open.
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, [poll, previous, step] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal == previous || !modal->isVisible()) return;
    poll->stop();
    // Stopped and scheduled for deletion before step runs, so a step that opens another modal loop
    // is not entered again.
    poll->deleteLater();
    step(modal);
  });
  poll->start(10);
}

TEST_F(KestrinWindowTest, StartsWithoutALibrary) {
  ASSERT_EQ(window.tree()->topLevelItemCount(), 1);
  EXPECT_EQ(window.tree()->topLevelItem(0)->text(0), QStringLiteral("Keine Gleisbibliothek geladen"));
  EXPECT_FALSE(window.libraryFrame()->isEnabled());
  EXPECT_FALSE(window.nameField()->isEnabled());
  EXPECT_TRUE(window.trackFrame()->isHidden());
  for (const char* caption : {"Gleis hinzufügen", "Gleis löschen", "Gleis bearbeiten", "BmpObjekt bearbeiten"})
    EXPECT_FALSE(window.button(QString::fromUtf8(caption))->isEnabled()) << caption;
  EXPECT_FALSE(window.action(QStringLiteral("Speichern"))->isEnabled());
  EXPECT_FALSE(window.action(QStringLiteral("Speichern unter..."))->isEnabled());
  EXPECT_EQ(window.statusLabel()->text(), QStringLiteral("Bereit"));
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Kestrin"));
  EXPECT_FALSE(window.isWindowModified());
  // The window's timer ticks every 100 ms.
  EXPECT_EQ(window.timer()->interval(), 100);
}

TEST_F(KestrinWindowTest, ClickAndKeysInTheTreeShowTheTrack) {
  openDrei();
  EXPECT_TRUE(window.libraryFrame()->isEnabled());
  EXPECT_EQ(window.nameField()->text(), QStringLiteral("Meine Gleise"));
  EXPECT_EQ(window.frameValue(QStringLiteral("Gleisanzahl:"))->text(), QStringLiteral("3"));
  ASSERT_TRUE(item(QStringLiteral("Gleis3")));
  EXPECT_TRUE(item(QStringLiteral("Gleise"))->isExpanded());

  click(item(QStringLiteral("Gleis3")));
  // Tree names count from 1 and the model's index from 0, so Gleis3 is index 2.
  EXPECT_EQ(model().CurrentIndex, 2);
  EXPECT_FALSE(window.trackFrame()->isHidden());
  EXPECT_EQ(window.frameValue(QStringLiteral("Gleisart:"))->text(), QStringLiteral("Kurve"));
  EXPECT_EQ(window.frameValue(QStringLiteral("Hersteller:"))->text(), QStringLiteral("Meine "));
  EXPECT_TRUE(window.button(QStringLiteral("Gleis löschen"))->isEnabled());
  EXPECT_EQ(window.preview()->Track(), 2);
  EXPECT_FALSE(window.preview()->showsNoTrackLabel());
  EXPECT_TRUE(window.statusLabel()->text().startsWith(QStringLiteral("Kurve")));

  // A key released in the tree selects the node that is current then.
  QTest::keyClick(window.tree(), Qt::Key_Up);
  // Up moves from Gleis3 to Gleis2, index 1, a straight.
  EXPECT_EQ(model().CurrentIndex, 1);
  EXPECT_EQ(window.frameValue(QStringLiteral("Gleisart:"))->text(), QStringLiteral("Gerade"));

  click(item(QStringLiteral("Gleise")));
  // The group node is no track, so the index becomes kNoDefinition and the track frame and the
  // delete button go.
  EXPECT_EQ(model().CurrentIndex, kNoDefinition);
  EXPECT_TRUE(window.trackFrame()->isHidden());
  EXPECT_TRUE(window.preview()->showsNoTrackLabel());
  EXPECT_FALSE(window.button(QStringLiteral("Gleis löschen"))->isEnabled());
}

TEST_F(KestrinWindowTest, DeletingThroughTheButtonRebuildsTheTree) {
  openDrei();
  click(item(QStringLiteral("Gleis2")));
  dialogs.yesNoAnswers.push_back(true);
  QTest::mouseClick(window.button(QStringLiteral("Gleis löschen")), Qt::LeftButton);
  EXPECT_EQ(dialogs.entries.back().text, QStringLiteral("Soll das Gleis 'Gleis2' gelöscht werden?"));
  // Names are rebuilt from the positions: after Gleis2 goes, the former Gleis3 is now Gleis2 and
  // no Gleis3 is left.
  EXPECT_FALSE(item(QStringLiteral("Gleis3")));
  EXPECT_TRUE(item(QStringLiteral("Gleis2")));
  EXPECT_EQ(window.frameValue(QStringLiteral("Gleisanzahl:"))->text(), QStringLiteral("2"));
  // The library's file changes at "Speichern" (Ctrl+S) only; the title shows the change till then.
  EXPECT_EQ(readLibraryBytes(dir.read(drei)).header.AllTracks, 3);
  EXPECT_EQ(window.windowTitle(), QStringLiteral("drei.bbl[*] - Kestrin"));
  EXPECT_TRUE(window.isWindowModified());
  // Ctrl+S writes the file, which then holds two tracks, and clears the modified mark.
  QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(readLibraryBytes(dir.read(drei)).header.AllTracks, 2);
  EXPECT_FALSE(window.isWindowModified());
}

// Reading a library draws the status bar while it reads: which record comes next.
TEST_F(KestrinWindowTest, StatusBarTellsHowFarReadingGot) {
  // 2000 records make the read long enough for the label to be painted while it runs.
  std::vector<TrackDef> many(2000, fixtures::straight(10));
  const QString big = dir.write(QStringLiteral("gross.bbl"), fixtures::library(QStringLiteral("Gross"), many));
  struct PaintedTexts : QObject {
    QLabel* label = nullptr;
    QStringList texts;
    // Records the label's text at each paint; returning false lets the paint go on.
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint) texts << label->text();
      return false;
    }
  } painted;
  painted.label = window.statusLabel();
  window.statusLabel()->installEventFilter(&painted);
  dialogs.fileAnswers.push_back(big);
  window.action(QStringLiteral("Öffnen..."))->trigger();
  // Removed before painted leaves scope, so the label never calls a destroyed filter.
  window.statusLabel()->removeEventFilter(&painted);
  ASSERT_FALSE(painted.texts.isEmpty());
  EXPECT_TRUE(painted.texts.contains(QStringLiteral("Bibliothek laden..."))) << qPrintable(painted.texts.join('|'));
  EXPECT_EQ(window.statusLabel()->text(), QStringLiteral("Bereit"));
}

// Abbrechen on "Änderungen speichern?" (here: Escape on Qt's question) keeps the window and the
// library; the name box shows its limit.
TEST(KestrinWindowQuestion, EscapeOnTheSaveQuestionKeepsTheWindowOpen) {
  QtDialogs dialogs;
  dialogs.setProgramTitle(QStringLiteral("Kestrin"));
  KestrinMainWindow window(dialogs);
  dialogs.setParent(&window);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  // singleShot(0) runs inside the modal loop of the input dialog that Neu opens, names the library
  // and accepts it.
  QTimer::singleShot(0, [] {
    auto* input = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
    ASSERT_TRUE(input);
    input->setTextValue(QStringLiteral("Meine Gleise"));
    input->accept();
  });
  window.action(QStringLiteral("Neu"))->trigger();
  // The name box takes at most 20 characters and carries a non-empty tooltip.
  EXPECT_EQ(window.nameField()->maxLength(), 20);
  EXPECT_FALSE(window.nameField()->toolTip().isEmpty());
  window.nameField()->setFocus();
  QTest::keyClicks(window.nameField(), QStringLiteral("X"));
  EXPECT_TRUE(window.isWindowModified());
  QStringList buttons;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_TRUE(box);
    for (QAbstractButton* b : box->buttons()) buttons << b->text();
    // Escape on the three-button question counts as Abbrechen, so Beenden neither saves nor
    // closes.
    QTest::keyClick(box, Qt::Key_Escape);
  });
  window.action(QStringLiteral("Beenden"))->trigger();
  EXPECT_EQ(buttons.size(), 3) << qPrintable(buttons.join('|'));
  EXPECT_TRUE(buttons.contains(QStringLiteral("Abbrechen")));
  EXPECT_TRUE(window.isVisible());
  EXPECT_FALSE(window.model().closed());
  EXPECT_TRUE(window.model().changed());
  // Cleans up the model's temporary file while the window stays open with changes.
  window.model().removeTempFile();
}

TEST_F(KestrinWindowTest, AddsATrackThroughTheChooserAndTheConstructorDialog) {
  // Answer for the library name prompt that Neu opens.
  dialogs.textAnswers.push_back(QStringLiteral("Neu"));
  window.action(QStringLiteral("Neu"))->trigger();
  EXPECT_FALSE(window.action(QStringLiteral("Speichern unter..."))->isEnabled());
  bool okWasDisabled = false;
  // Two nested waits: the outer one catches the chooser opened by the add button; inside it a
  // second wait, skipping the chooser, catches the constructor dialog that the double click opens.
  onNextModal(nullptr, [&](QWidget* chooserWindow) {
    auto* chooser = qobject_cast<KindChooserDialog*>(chooserWindow);
    ASSERT_TRUE(chooser);
    // Read before any pick is made: the chooser's OK starts disabled.
    okWasDisabled = !chooser->okButton()->isEnabled();
    onNextModal(chooser, [](QWidget* dialogWindow) {
      auto* dialog = qobject_cast<ConstructorDialog*>(dialogWindow);
      ASSERT_TRUE(dialog);
      QLineEdit* length = dialog->box(QStringLiteral("Länge"));
      length->setFocus();
      length->selectAll();
      QTest::keyClicks(length, QStringLiteral("100"));
      QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    });
    QListWidget* list = chooser->list();
    // Item 0 is the straight, as the Gerade check at the end of the test confirms.
    const QRect gerade = list->visualItemRect(list->item(0));
    // A double click is a press, a release and the double click.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, gerade.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, gerade.center());
  });
  // This click blocks in the chooser's modal loop until both timer steps have run and the dialogs
  // are closed.
  QTest::mouseClick(window.button(QStringLiteral("Gleis hinzufügen")), Qt::LeftButton);
  EXPECT_TRUE(okWasDisabled);
  EXPECT_EQ(model().Table.library.AllTracks, 1);
  ASSERT_TRUE(item(QStringLiteral("Gleis1")));
  EXPECT_EQ(model().Table.TrackDefs[0].Laenge, 10.0f);
  click(item(QStringLiteral("Gleis1")));
  EXPECT_EQ(window.frameValue(QStringLiteral("Gleisart:"))->text(), QStringLiteral("Gerade"));
}

TEST_F(KestrinWindowTest, NameFieldRenamesAndTakesOnlyCodePageCharacters) {
  openDrei();
  window.nameField()->setFocus();
  window.nameField()->selectAll();
  QTest::keyClicks(window.nameField(), QStringLiteral("Neu"));
  // U+0100, sent as a bare character with no key code, is outside what the field accepts and is
  // dropped, so the two typed pieces join.
  QTest::sendKeyEvent(QTest::Click, window.nameField(), Qt::Key_unknown, QString(QChar(0x100)), {});
  QTest::keyClicks(window.nameField(), QStringLiteral("er Name"));
  EXPECT_EQ(window.nameField()->text(), QStringLiteral("Neuer Name"));
  // The rename reaches the tree's top node at once.
  EXPECT_EQ(item(QStringLiteral("Neuer Name")), window.tree()->topLevelItem(0));
  EXPECT_TRUE(model().changed());
}

TEST_F(KestrinWindowTest, ClosingAsksAboutUnsavedChanges) {
  dialogs.textAnswers.push_back(QStringLiteral("Neu"));
  window.action(QStringLiteral("Neu"))->trigger();
  QTest::keyClicks(window.nameField(), QStringLiteral("X"));
  // Yes, then the save dialog is cancelled: the window stays.
  dialogs.yesNoAnswers.push_back(true);
  window.action(QStringLiteral("Beenden"))->trigger();
  EXPECT_TRUE(window.isVisible());
  // The last logged call shows the save dialog was asked for after the Yes.
  EXPECT_EQ(dialogs.entries.back().kind, QStringLiteral("save"));
  // No: it closes.
  dialogs.yesNoAnswers.push_back(false);
  // close() goes through the same question and returns true once it is answered No.
  EXPECT_TRUE(window.close());
  EXPECT_FALSE(window.isVisible());
}

TEST_F(KestrinWindowTest, ViewMenuShowsAndHidesTheBars) {
  QAction* toolbar = window.action(QStringLiteral("Symbolleiste"));
  EXPECT_TRUE(toolbar->isChecked());
  toolbar->trigger();
  EXPECT_FALSE(toolbar->isChecked());
  // Unchecking Symbolleiste hides the window's toolbar; Statusleiste then hides the bar that holds
  // the status label.
  EXPECT_TRUE(window.findChild<QToolBar*>()->isHidden());
  window.action(QStringLiteral("Statusleiste"))->trigger();
  EXPECT_TRUE(window.statusLabel()->parentWidget()->isHidden());
}

// Kestrin's own dialogs speak German whatever Qt's translations here say.
TEST(KestrinQtDialogs, QuestionAndTextInputButtonsAreGerman) {
  // The real dialogs, not the recording ones: each singleShot(0) runs inside the modal loop that
  // the next call opens, reads its button texts and answers it.
  QtDialogs dialogs;
  QStringList seen;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_TRUE(box);
    seen << box->button(QMessageBox::Yes)->text() << box->button(QMessageBox::No)->text();
    box->button(QMessageBox::No)->click();
  });
  EXPECT_FALSE(dialogs.askYesNo(MessageIcon::Question, QStringLiteral("Kestrin"), QStringLiteral("Änderungen speichern?")));
  QTimer::singleShot(0, [&] {
    auto* input = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
    ASSERT_TRUE(input);
    seen << input->okButtonText() << input->cancelButtonText();
    input->reject();
  });
  EXPECT_EQ(dialogs.askText(QStringLiteral("Bibliotheksname?"), QStringLiteral("Wie soll die Gleisbibliothek heißen?"),
                            QStringLiteral("Bibliothek")),
            std::nullopt);
  // Yes and No carry '&' mnemonics; the input dialog's buttons do not.
  EXPECT_EQ(seen, (QStringList{QStringLiteral("&Ja"), QStringLiteral("&Nein"), QStringLiteral("OK"), QStringLiteral("Abbrechen")}));
}

}  // namespace
