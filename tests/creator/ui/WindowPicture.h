#pragma once
// Kestrin's pictures for the documentation: a window grabbed as shown, with its title drawn in a
// bar above it (under Xvfb there is no window manager to frame it). Written only when
// FEROLIN_SCREENSHOT_DIR names a folder (scripts/kestrin-screenshots).

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

inline QImage windowPicture(QWidget& window) {
  const QPixmap grabbed = window.grab();
  const int bar = 26;
  QImage shot(grabbed.width(), grabbed.height() + bar, QImage::Format_RGB32);
  shot.fill(QColor(60, 80, 110));
  QPainter p(&shot);
  p.drawPixmap(0, bar, grabbed);
  p.setPen(Qt::white);
  QFont font = p.font();
  font.setBold(true);
  p.setFont(font);
  p.drawText(QRect(8, 0, shot.width() - 16, bar), Qt::AlignVCenter | Qt::AlignLeft, window.windowTitle());
  p.end();
  return shot;
}

// Saves the window's picture as `name` in the screenshot folder; false when it could not.
inline bool saveWindowPicture(QWidget& window, const QString& folder, const QString& name) {
  return windowPicture(window).save(QDir(folder).filePath(name));
}
