// SPDX-License-Identifier: GPL-3.0-or-later
// A material's form; see material_form_dialog.h.
#include "materials/windows/material_form_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace cragwend::gui {

namespace {

// Builds the form of one material from text fields and hands their contents to a callback. The
// constructor fills the fields from a MaterialTexts, texts() gathers them into a new one, and ok()
// closes the form only when the callback returns no reason. The form checks nothing itself, so
// numbers, ranges and names are left to the callback. The fields of a coefficient share one index
// across value_, min_, max_ and kCaptions.
QLineEdit* edit(const QString& name, const std::string& text, QWidget* parent) {
  auto* e = new QLineEdit(QString::fromStdString(text), parent);
  e->setObjectName(name);
  return e;
}

// Ordered by index(c), not by name. A new coefficient needs its caption at its own index; a list
// that is too short still compiles and leaves null entries.
const char* const kCaptions[kCoefficientCount] = {"en",          "et",          "Rolling resistance",
                                                  "Friction mu", "Ledge dev. (deg)", "en dev.",
                                                  "et dev.",     "Rolling dev.", "mu dev."};

}  // namespace

// accept_ is kept as long as the form lives, so whatever it captures must live as long. The
// widgets belong to their Qt parents and go with the dialog; the members only point to them.
MaterialFormDialog::MaterialFormDialog(const QString& title, const MaterialTexts& t, Accept accept, QWidget* parent)
    : QDialog(parent), accept_(std::move(accept)) {
  setObjectName(QStringLiteral("frmmaterial"));
  setWindowTitle(title);
  name_ = edit(QStringLiteral("txtname"), t.name, this);

  auto* values = new QGroupBox(QStringLiteral("Coefficients (empty: left as the region has it)"), this);
  auto* grid = new QGridLayout(values);
  grid->addWidget(new QLabel(QStringLiteral("Value"), values), 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("Range for calibration: from"), values), 0, 2);
  grid->addWidget(new QLabel(QStringLiteral("to"), values), 0, 3);
  for (Coefficient c : kAllCoefficients) {
    const size_t i = static_cast<size_t>(index(c));
    const QString key = QString::fromLatin1(coefficientName(c));
    // Row 0 holds the headings, so index 0 goes into row 1.
    const int row = static_cast<int>(i) + 1;
    grid->addWidget(new QLabel(QString::fromLatin1(kCaptions[i]), values), row, 0);
    // The key makes the object names unique: with "en" the three fields are txten, txtmin_en and
    // txtmax_en.
    value_[i] = edit(QStringLiteral("txt") + key, t.value[i], values);
    min_[i] = edit(QStringLiteral("txtmin_") + key, t.min[i], values);
    max_[i] = edit(QStringLiteral("txtmax_") + key, t.max[i], values);
    grid->addWidget(value_[i], row, 1);
    grid->addWidget(min_[i], row, 2);
    grid->addWidget(max_[i], row, 3);
  }

  auto* source = new QGroupBox(QStringLiteral("Where the figures come from"), this);
  auto* form = new QFormLayout(source);
  citation_ = edit(QStringLiteral("txtcitation"), t.citation, source);
  site_ = edit(QStringLiteral("txtsite"), t.site, source);
  blocks_ = edit(QStringLiteral("txtblocks"), t.blocks, source);
  fit_ = edit(QStringLiteral("txtfit"), t.fit, source);
  date_ = edit(QStringLiteral("txtdate"), t.date, source);
  form->addRow(QStringLiteral("Published source (citation)"), citation_);
  form->addRow(QStringLiteral("Or calibrated on (site)"), site_);
  form->addRow(QStringLiteral("Observed blocks"), blocks_);
  form->addRow(QStringLiteral("Fit"), fit_);
  form->addRow(QStringLiteral("Date"), date_);
  note_ = new QPlainTextEdit(QString::fromStdString(t.note), this);
  note_->setObjectName(QStringLiteral("txtnote"));
  note_->setMaximumHeight(70);
  // Adding the note to this layout makes the group box its parent in place of the dialog.
  form->addRow(QStringLiteral("Note"), note_);

  error_ = new QLabel(this);
  error_->setObjectName(QStringLiteral("lblerror"));
  error_->setWordWrap(true);
  error_->setStyleSheet(QStringLiteral("color: rgb(160, 0, 0);"));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("cmdok"));
  buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cmdcancel"));
  // OK goes to ok() and not straight to accept(), since that would close the form before the texts
  // were judged. Cancel never calls the callback.
  connect(buttons, &QDialogButtonBox::accepted, this, &MaterialFormDialog::ok);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* top = new QVBoxLayout(this);
  auto* nameRow = new QFormLayout;
  nameRow->addRow(QStringLiteral("Name"), name_);
  top->addLayout(nameRow);
  top->addWidget(values);
  top->addWidget(source);
  top->addWidget(error_);
  top->addWidget(buttons);
}

MaterialTexts MaterialFormDialog::texts() const {
  MaterialTexts t;
  t.name = name_->text().toStdString();
  // The pointers are not checked, so the constructor's loop must have filled every index.
  for (size_t i = 0; i < value_.size(); ++i) {
    t.value[i] = value_[i]->text().toStdString();
    t.min[i] = min_[i]->text().toStdString();
    t.max[i] = max_[i]->text().toStdString();
  }
  t.citation = citation_->text().toStdString();
  t.site = site_->text().toStdString();
  t.blocks = blocks_->text().toStdString();
  t.fit = fit_->text().toStdString();
  t.date = date_->text().toStdString();
  t.note = note_->toPlainText().toStdString();
  return t;
}

void MaterialFormDialog::ok() {
  // The texts are read afresh at each OK, so the user can correct them and try again. An empty
  // accept_ would throw here.
  const std::string refusal = accept_(texts());
  if (refusal.empty()) {
    accept();
    return;
  }
  // The form stays open with everything typed; the message remains until another refusal replaces
  // it or the form closes.
  error_->setText(QString::fromStdString(refusal));
}

}  // namespace cragwend::gui
