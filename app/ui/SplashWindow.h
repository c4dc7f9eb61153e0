#pragma once
// The borderless window shown while Ferolin starts and its libraries load.

#include <QWidget>

class QLabel;
class QProgressBar;

class SplashWindow : public QWidget {
  Q_OBJECT
 public:
  explicit SplashWindow(QWidget* parent = nullptr);

  void setStatus(const QString& text);
  void setVersion(const QString& text);
  void setProgressMaximum(int max);
  void advanceProgress();
  // Shows the window centred on its screen.
  void showCentred();

  QString status() const;
  QString version() const;
  int progress() const;
  int progressMaximum() const;

 private:
  QLabel* status_;
  QLabel* version_;
  QProgressBar* progress_;
};
