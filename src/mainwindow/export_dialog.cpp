// SPDX-License-Identifier: GPL-3.0-or-later
// Export dialog; see export_dialog.h.
#include "mainwindow/export_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace cragwend::gui {

// Asks for an export folder and whether the large step file goes with it. The folder line is the
// one place the folder is kept: Browse writes into it, the Export button is enabled or disabled by
// its text, and choice() reads it back. The caller runs the dialog and calls choice() after it was
// accepted, since choice() does not tell how the dialog ended.
ExportDialog::ExportDialog(const QString& folder, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("dlgexport"));
  setWindowTitle(QStringLiteral("Export results"));
  auto* label = new QLabel(QStringLiteral("&Folder:"), this);
  folder_ = new QLineEdit(folder, this);
  folder_->setObjectName(QStringLiteral("txtfolder"));
  folder_->setAccessibleName(QStringLiteral("Folder"));
  folder_->setMinimumWidth(360);
  label->setBuddy(folder_);
  auto* browse = new QPushButton(QStringLiteral("&Browse..."), this);
  browse->setObjectName(QStringLiteral("cmdbrowse"));
  // Left as an auto-default button, Browse could take the Enter key typed in the folder line, in
  // place of Export.
  browse->setAutoDefault(false);
  trajectories_ = new QCheckBox(QStringLiteral("Also write &trajectories.csv (every stored step of every rock; "
                                               "can take hundreds of MB)"),
                                this);
  trajectories_->setObjectName(QStringLiteral("chktrajectories"));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->setObjectName(QStringLiteral("buttons"));
  QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
  ok->setText(QStringLiteral("&Export"));
  ok->setObjectName(QStringLiteral("cmdexport"));
  // textChanged does not fire for the text given to the constructor, so the first state is set
  // here.
  ok->setEnabled(!folder.trimmed().isEmpty());

  auto* row = new QHBoxLayout;
  row->addWidget(label);
  row->addWidget(folder_, 1);
  row->addWidget(browse);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(row);
  layout->addWidget(trajectories_);
  layout->addWidget(buttons);

  connect(folder_, &QLineEdit::textChanged, this, [ok](const QString& t) { ok->setEnabled(!t.trimmed().isEmpty()); });
  connect(browse, &QPushButton::clicked, this, [this] {
    const QString dir = QFileDialog::getExistingDirectory(this, QStringLiteral("Export results into"), folder_->text());
    if (!dir.isEmpty()) folder_->setText(dir);
  });
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// Trimmed like the test that enables Export, so a folder of blanks counts as none in both places.
ExportChoice ExportDialog::choice() const { return ExportChoice{folder_->text().trimmed(), trajectories_->isChecked()}; }

}  // namespace cragwend::gui
