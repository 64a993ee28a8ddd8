// SPDX-License-Identifier: GPL-3.0-or-later
// The Material cell of a region in the coefficient editors: the region's
// material name (frmcoefficients.txtmaterial(i)), typed or picked from the
// material libraries. Picking an entry fills the region's coefficients
// with the ones it gives, as typing them would; typing a name only names
// the region. The list is read from the libraries each time it opens, so
// entries added in Options > Materials... show at once.
#pragma once

#include <QComboBox>

#include "materials/material_library.h"

namespace cragwend {
struct Project;
}

namespace cragwend::gui {

class MaterialBox : public QComboBox {
  Q_OBJECT
 public:
  MaterialBox(Project& p, int region, QWidget* parent = nullptr);
  ~MaterialBox() override;
  int region() const { return region_; }
  // The libraries are read and listed, as opening the list does.
  void fillList();

 protected:
  void showPopup() override;

 private:
  void picked(int index);
  void followRecord();

  Project& project_;
  int region_;
  int listener_ = 0;
  MaterialLibraries libs_;
};

}  // namespace cragwend::gui
