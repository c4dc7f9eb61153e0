/*
 * Keeps the progress state and forwards only visible changes to the view. show resets
 * shownPercent_ and setValue raises it, so progressAdvanced fires at most once per new whole
 * percent.
 */
#include "base/ProgressModel.h"

#include <algorithm>

void ProgressModel::show(const QString& caption, const QString& text, int maximum) {
  shown_ = true;
  cancellable_ = false;
  cancelRequested_ = false;
  caption_ = caption;
  text_ = text;
  maximum_ = std::max(1, maximum);
  value_ = 0;
  shownPercent_ = 0;
  if (view_) view_->progressShown(*this);
}

void ProgressModel::setText(const QString& text) {
  if (text == text_) return;
  text_ = text;
  if (shown_ && view_) view_->progressTextChanged(*this);
}

void ProgressModel::setValue(int value) {
  value_ = std::clamp(value, 0, maximum_);
  const int p = percent();
  // Nothing is told while hidden or at a percent already told. With maximum 1000, values 1 to 9
  // all give 0 and stay silent, while 10 gives 1.
  if (!shown_ || p <= shownPercent_) return;
  shownPercent_ = p;
  if (view_) view_->progressAdvanced(*this);
}

void ProgressModel::hide() {
  if (!shown_) return;
  shown_ = false;
  cancellable_ = false;
  if (view_) view_->progressHidden();
}

void ProgressModel::setCancellable(bool cancellable) {
  if (!shown_ || cancellable == cancellable_) return;
  cancellable_ = cancellable;
  if (view_) view_->progressCancellableChanged(*this);
}

void ProgressModel::requestCancel() {
  if (shown_ && cancellable_) cancelRequested_ = true;
}

// The product is widened to 64 bits, so value times 100 cannot overflow int for large maxima.
int ProgressModel::percent() const { return int(qint64(value_) * 100 / maximum_); }
