// The slope co-ordinates editor window: the 50 rows of x and y paged 25 at a
// time, the preview of the profile with its three extent labels, and the
// OK, clear and cancel buttons.
#pragma once

#include "editors/windows/editor_window.h"

class QLabel;

namespace cragwend::gui {

class RegionTable;

class frmcoordinates : public EditorWindow {
  Q_OBJECT
 public:
  frmcoordinates(AppContext& ctx, QWidget* parent = nullptr);
  void refreshView() override;

  RegionTable* table() const { return table_; }

 private:
  RegionTable* table_;
  QLabel* lblymax_;
  QLabel* lblorigin_;
  QLabel* lblxmax_;
  QLabel* importNote_;  // where an imported profile came from and its shift
};

}  // namespace cragwend::gui
