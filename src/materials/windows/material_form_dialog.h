// SPDX-License-Identifier: GPL-3.0-or-later
// The form of one material of the user's library: its name, each
// coefficient's value and the range a calibration may search, where the
// figures come from and a note. OK hands the texts to the caller, which
// keeps the form open with the reason when it refuses them.
#pragma once

#include <QDialog>
#include <array>
#include <functional>

#include "materials/material_form.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace cragwend::gui {

class MaterialFormDialog : public QDialog {
  Q_OBJECT
 public:
  // accept returns the reason a refusal gives, empty when it took the texts.
  using Accept = std::function<std::string(const MaterialTexts&)>;
  MaterialFormDialog(const QString& title, const MaterialTexts& texts, Accept accept, QWidget* parent = nullptr);
  MaterialTexts texts() const;

 private:
  void ok();

  Accept accept_;
  QLineEdit* name_ = nullptr;
  std::array<QLineEdit*, kCoefficientCount> value_{}, min_{}, max_{};
  QLineEdit *citation_ = nullptr, *site_ = nullptr, *blocks_ = nullptr, *fit_ = nullptr, *date_ = nullptr;
  QPlainTextEdit* note_ = nullptr;
  QLabel* error_ = nullptr;
};

}  // namespace cragwend::gui
