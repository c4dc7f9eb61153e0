/*
 * Builds the about dialog: a group box with the version line, a clickable website label and a
 * wrapped notice, and one default close button that accepts the dialog. The link label is a QLabel
 * subclass that takes the palette's link colour and switches underlining on and off as the mouse
 * enters and leaves.
 */
#include "app/ui/AboutDialog.h"

#include <QDesktopServices>
#include <QEnterEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "app/AboutInfo.h"

namespace {
// The address as a link: a hand pointer, underlined while the mouse is over it; a click opens it
// in the browser (a failure is ignored).
class LinkLabel : public QLabel {
 public:
  LinkLabel(const QString& address, QWidget* parent) : QLabel(address, parent) {
    setCursor(Qt::PointingHandCursor);
    QPalette link = palette();
    // A label paints its text in WindowText, so copying the Link colour there is what makes the
    // address look like a link.
    link.setColor(QPalette::WindowText, link.color(QPalette::Link));
    setPalette(link);
  }

 protected:
  void enterEvent(QEnterEvent*) override { setUnderlined(true); }
  void leaveEvent(QEvent*) override { setUnderlined(false); }
  // Any mouse button's release opens the label's own text as the address, so that text must be a
  // full URL.
  void mouseReleaseEvent(QMouseEvent*) override { QDesktopServices::openUrl(QUrl(text())); }

 private:
  void setUnderlined(bool on) {
    QFont f = font();
    f.setUnderline(on);
    setFont(f);
  }
};
}  // namespace

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Über Ferolin"));
  auto* layout = new QVBoxLayout(this);
  auto* frame = new QGroupBox(QStringLiteral("Information"), this);
  auto* grid = new QGridLayout(frame);
  version_ = new QLabel(aboutVersionLabel(), frame);
  grid->addWidget(version_, 0, 0, 1, 2);
  grid->addWidget(new QLabel(QStringLiteral("Website:"), frame), 1, 0);
  website_ = new LinkLabel(kFerolinWebsite, frame);
  grid->addWidget(website_, 1, 1);
  // Only the second column grows, so the "Website:" caption keeps its width and the link gets the
  // spare room.
  grid->setColumnStretch(1, 1);
  auto* notice = new QLabel(aboutNotice(), frame);
  notice->setWordWrap(true);
  notice->setMinimumWidth(380);
  grid->addWidget(notice, 2, 0, 1, 2);
  layout->addWidget(frame);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  close_ = new QPushButton(QStringLiteral("Schließen"), this);
  close_->setDefault(true);
  buttons->addWidget(close_);
  layout->addLayout(buttons);
  connect(close_, &QPushButton::clicked, this, &QDialog::accept);
}
