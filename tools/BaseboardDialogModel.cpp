/*
 * Holds the dialog's shape entry and six length texts, then turns them into a board record and
 * stores it on the plan. The constructor fills the texts from the current board. setEntry and
 * typeField change the model's state. record parses the texts over the current board. check
 * derives the warning and the first failure. press joins these steps with messages, the focus box,
 * the change flag, an undo step and a redraw.
 */
#include "tools/BaseboardDialogModel.h"

#include <cmath>
#include <limits>

#include "base/KeyFilter.h"
#include "base/NumberFormat.h"
#include "base/UserDialogs.h"
#include "plan/Plan.h"
#include "render/PlanToolContext.h"

namespace {
// The outline starts 10 cm in from the plan's top and left edges.
constexpr double kOutlineMargin = 10;
// Plans no larger than this in either direction get the fixed kTooLarge text instead of their own
// size.
constexpr double kSmallPlanCm = 700;

// `field` must be 0..5; the array is indexed without a check.
float length(const Grundplatte& g, int field) {
  const float values[] = {g.a, g.b, g.c, g.d, g.e, g.f};
  return values[field];
}

void setLength(Grundplatte& g, int field, float value) {
  float* values[] = {&g.a, &g.b, &g.c, &g.d, &g.e, &g.f};
  *values[field] = value;
}
}  // namespace

BaseboardDialogModel::BaseboardDialogModel(const Grundplatte& current) {
  // A type above 5 opens with every box "0" and the entry "keine".
  if (current.Typ > 5) {
    texts_.fill(QStringLiteral("0"));
    setEntry(0);
    return;
  }
  for (int i = 0; i < kFields; ++i) texts_[i] = formatGeneral(length(current, i));
  // Types 0 and 1 both open as "keine". For example, type 3 opens as entry 2, "Kreis".
  setEntry(current.Typ == 0 ? 0 : current.Typ - 1);
}

void BaseboardDialogModel::setEntry(int entry) {
  // An entry out of range is ignored and the previous one stays.
  if (entry >= 0 && entry < kEntries.size()) entry_ = entry;
}

bool BaseboardDialogModel::setEntry(const QString& name) {
  const int i = kEntries.indexOf(name);
  if (i < 0) return false;
  setEntry(i);
  return true;
}

int BaseboardDialogModel::fieldOf(QChar letter) {
  // This is case-insensitive, so 'C' gives 2. A letter past 'f', such as 'g' (6), gives -1.
  const int i = letter.toLower().unicode() - u'a';
  return i >= 0 && i < kFields ? i : -1;
}

void BaseboardDialogModel::typeField(int field, const QString& keys) {
  QString text;
  for (const QChar key : keys) {
    // A returned 8 removes the last character kept so far, and 0 or 13 add nothing. So typing
    // "12", then a key the filter turns into 8, then "5" leaves "15".
    const int passed = FilterNumberKey(key.unicode(), false);
    if (passed == 8) text.chop(1);
    else if (passed != 0 && passed != 13) text += QChar(passed);
  }
  // The box's old text is replaced, not appended to.
  texts_.at(field) = text;
}

QString BaseboardDialogModel::enabledLetters(int entry) {
  switch (entry) {
    case 1: return QStringLiteral("ab");
    case 2: return QStringLiteral("a");
    case 3: return QStringLiteral("abcd");
    case 4: return QStringLiteral("abcdef");
    default: return {};
  }
}

QString BaseboardDialogModel::enabledLetters() const { return enabledLetters(entry_); }

bool BaseboardDialogModel::isEnabled(int field) const { return enabledLetters().contains(letterOf(field)); }

Grundplatte BaseboardDialogModel::record(const Grundplatte& current) const {
  Grundplatte g = current;
  // Entry 0 gives type 0 and other entries give entry + 1, so record never yields type 1.
  g.Typ = std::uint8_t(entry_ == 0 ? 0 : entry_ + 1);
  for (int i = 0; i < kFields; ++i) {
    // Every box is read, including boxes the shape leaves disabled.
    const std::optional<double> v = parseDecimal(texts_[i]);
    // A float holds the length on file: a longer number would be stored as infinity.
    if (v && std::fabs(*v) <= double(std::numeric_limits<float>::max())) setLength(g, i, float(*v));
  }
  return g;
}

QString BaseboardDialogModel::tooLargeText(QSizeF planCm) {
  if (planCm.width() <= kSmallPlanCm && planCm.height() <= kSmallPlanCm) return kTooLarge;
  return QStringLiteral("Warnung: Die Grundplatte wird nicht vollständig angezeigt, da der Gleisplan nur %1 m x %2 m "
                        "groß ist!")
      .arg(formatGeneral(planCm.width() / 100), formatGeneral(planCm.height() / 100));
}

BaseboardDialogModel::Check BaseboardDialogModel::check(const Grundplatte& g, QSizeF planCm) {
  // What the plan shows of a board: its width across, its depth down.
  const double wide = planCm.width() - kOutlineMargin, deep = planCm.height() - kOutlineMargin;
  const auto across = [wide](float v) { return double(v) > wide; };
  const auto down = [deep](float v) { return double(v) > deep; };
  Check c;
  const auto fail = [&c](const QString& text, QChar field) {
    c.failure = text;
    c.focusField = fieldOf(field);
  };
  switch (g.Typ) {
    case 2:
      c.tooLarge = across(g.a) || down(g.b);
      break;
    case 3:
      // The circle takes 2·a both ways, so a = 350 on a 700 cm plan gives 700 > 690 and is too
      // large.
      c.tooLarge = across(2 * g.a) || down(2 * g.a);
      break;
    case 4:
      c.tooLarge = down(g.a) || across(g.b);
      // Only the first failure is reported: c is checked before d.
      if (g.c > g.a) fail(kCAboveA, u'c');
      else if (g.d > g.b) fail(kDAboveB, u'd');
      break;
    case 5:
      c.tooLarge = down(g.a) || across(g.b) || across(g.c);
      // Refused only when d is deeper than both legs: the plan loader repairs a stored board in
      // exactly that case, so every board a plan brings can be applied again unchanged.
      if (g.d > g.f && g.d > g.a) fail(kDAboveF, u'd');
      else if (g.c + g.e > g.b) fail(kCPlusEAboveB, u'e');
      break;
    default:
      break;
  }
  return c;
}

bool BaseboardDialogModel::press(Button button, PlanToolContext& context) {
  Plan& plan = *context.plan;
  // Messages go to the context's dialogs when it has them, otherwise to the plan's own.
  UserDialogs& dialogs = context.dialogs ? *context.dialogs : plan.dialogs();
  const Grundplatte board = record(plan.Platte);
  const QSizeF planCm(plan.ScaleWidth / 4.0, plan.ScaleHeight / 4.0);
  const Check c = check(board, planCm);
  // The warning appears even when the board is then refused.
  if (c.tooLarge) dialogs.showMessage(MessageIcon::Information, kTooLargeTitle, tooLargeText(planCm));
  if (!c.accepted()) {
    dialogs.showMessage(MessageIcon::Information, QStringLiteral("Ferolin"), c.failure);
    focus_ = c.focusField;
    return false;
  }
  focus_ = -1;
  // Only a real change records an undo step.
  const bool changed = !(board == plan.Platte);
  plan.Platte = board;
  // "OK" marks the plan changed even when the board is unchanged.
  if (button == Button::Ok || changed) plan.ChangeSinceLastSave = true;
  if (changed && context.recordChange) context.recordChange(kBaseboardStepLabel);
  (context.hooks ? *context.hooks : plan.hooks()).redrawPlan();
  return true;
}

QString BaseboardDialogModel::stateLine() const {
  QString line = QStringLiteral("BASEBOARD form=") + entryName();
  // A box that is left empty shows as "a=" with nothing after the sign.
  for (int i = 0; i < kFields; ++i) line += QLatin1Char(' ') + letterOf(i) + QLatin1Char('=') + texts_[i];
  const QString enabled = enabledLetters();
  return line + QStringLiteral(" enabled=") + (enabled.isEmpty() ? QStringLiteral("-") : enabled);
}
