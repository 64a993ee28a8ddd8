// SPDX-License-Identifier: GPL-3.0-or-later
// Options > Materials...: the materials of both libraries, the user's own
// first, with their coefficients and where they come from. The user's
// entries can be added (also as a copy of any entry), edited and removed;
// each edit is written to the user's library at once. The built-in entries
// are read-only. A user's library that cannot be read is shown as such and
// not written over.
#pragma once

#include <QDialog>

#include "materials/material_library.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace cragwend::gui {

class frmmaterials : public QDialog {
  Q_OBJECT
 public:
  explicit frmmaterials(QWidget* parent = nullptr);
  const MaterialLibraries& libraries() const { return libs_; }
  QTableWidget* table() const { return table_; }

 private:
  void reload();
  void fill();
  void selectionChanged();
  // The selected entry and whether it is one of the user's; null for none.
  const Material* selected(bool* user = nullptr) const;
  void add(bool copy);
  void edit();
  void remove();

  MaterialLibraries libs_;
  bool userReadable_ = true;
  std::string path_;
  QTableWidget* table_ = nullptr;
  QLabel* status_ = nullptr;
  QPushButton *add_ = nullptr, *copy_ = nullptr, *edit_ = nullptr, *remove_ = nullptr;
};

}  // namespace cragwend::gui
