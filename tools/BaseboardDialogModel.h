#pragma once
// What the baseboard dialog holds and does apart from its widgets: the shape list, the six length
// boxes and which of them the shape uses, the check of a board, and "Ü&bernehmen" / "OK" on the
// plan. A board that fails the check is not stored: the plan keeps the board it had.

#include <QSizeF>
#include <QString>
#include <QStringList>
#include <array>

#include "plan/Grundplatte.h"

struct PlanToolContext;

class BaseboardDialogModel {
 public:
  static inline const QString kCaption = QStringLiteral("Grundplatte hinzufügen/bearbeiten");
  // The shape list; entry n stands for record type n + 1, "keine" for type 0.
  static inline const QStringList kEntries = {QStringLiteral("keine"), QStringLiteral("Viereck"),
                                              QStringLiteral("Kreis"), QStringLiteral("L-Form"),
                                              QStringLiteral("U-Form")};
  static constexpr int kFields = 6;  // a to f
  static inline const QString kTooLarge = QStringLiteral(
      "Warnung: Die Grundplatte wird nicht vollständig angezeigt, da momentan nur Pläne bis zu 7m x 7m möglich sind!");
  static inline const QString kTooLargeTitle = QStringLiteral("Warnung");
  // The warning for a board larger than the plan shows: the text above for a plan of 7 m × 7 m,
  // the plan's size for a larger one.
  static QString tooLargeText(QSizeF planCm);
  static inline const QString kCAboveA = QStringLiteral("Der Wert 'c' darf nicht größer sein als 'a'!");
  static inline const QString kDAboveB = QStringLiteral("Der Wert 'd' darf nicht größer sein als 'b'!");
  static inline const QString kDAboveF = QStringLiteral("Der Wert von 'd' darf nicht größer sein als 'f' und 'a'!");
  static inline const QString kCPlusEAboveB =
      QStringLiteral("Die Werte 'e' und 'c' dürfen zusammen nicht größer sein als 'b'!");

  // Opens on `current`: a type above 5 shows "keine" and zeros, the others their entry and lengths.
  explicit BaseboardDialogModel(const Grundplatte& current);

  int entry() const { return entry_; }
  QString entryName() const { return kEntries.at(entry_); }
  // Selects a shape: the boxes the shape uses become enabled.
  void setEntry(int entry);
  // By its caption; false for a name the list does not hold.
  bool setEntry(const QString& name);

  // Fields by index 0..5 (a..f) or letter.
  static int fieldOf(QChar letter);
  static QChar letterOf(int field) { return QChar(u'a' + field); }
  const QString& fieldText(int field) const { return texts_.at(field); }
  // The text a box shows (already filtered by the box's key filter).
  void setFieldText(int field, const QString& text) { texts_.at(field) = text; }
  // Replaces a box's text by typing `keys` one by one through the number key filter (no minus).
  void typeField(int field, const QString& keys);
  bool isEnabled(int field) const;
  // The letters of the enabled boxes, in order ("" for "keine").
  QString enabledLetters() const;
  static QString enabledLetters(int entry);

  // The record "Ü&bernehmen" and "OK" store over `current`: the type of the entry, each length
  // read from its box; a box that cannot be read (or holds more than a float) keeps its length.
  Grundplatte record(const Grundplatte& current) const;

  // The check of a board: warnings that do not stop it, and the first failure with its field.
  struct Check {
    bool tooLarge = false;  // more than the plan shows: warned, stored anyway
    QString failure;        // empty when the board is accepted
    int focusField = -1;    // the box that gets the focus on a failure
    bool accepted() const { return failure.isEmpty(); }
  };
  // The board is too large when it reaches beyond the plan less its 10 cm margin (`planCm`: the
  // plan's width and height in centimetres).
  static Check check(const Grundplatte& board, QSizeF planCm = QSizeF(700, 700));

  enum class Button { Apply, Ok };
  // "Ü&bernehmen" or "OK" on the plan: reads the boxes, checks (messages through the context's
  // dialogs), and stores an accepted board and redraws the plan. "OK" marks the plan changed;
  // "Ü&bernehmen" only when the board changed, so that closing with "Abbrechen" does not lose it
  // unasked at exit. Returns whether the board was accepted (OK then closes the dialog); on a
  // failure `focusField()` names the box to focus.
  bool press(Button button, PlanToolContext& context);
  int focusField() const { return focus_; }

  // The script's state line: "BASEBOARD form=… a=… … f=… enabled=…|-".
  QString stateLine() const;

 private:
  int entry_ = 0;
  std::array<QString, kFields> texts_;
  int focus_ = -1;
};
