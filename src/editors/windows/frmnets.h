// SPDX-License-Identifier: GPL-3.0-or-later
// The nets editor window: ten nets, five at a time, each with its base and
// top, its capacity preset, its capacity and its "Active?" box; the preview
// of the slope with every net, and two illustrations.
#pragma once

#include <array>
#include <vector>

#include "base/plot_surface.h"
#include "editors/windows/editor_window.h"

class QGridLayout;
class QLabel;
class QScrollBar;

namespace cragwend::gui {

class frmnets : public EditorWindow {
  Q_OBJECT
 public:
  static constexpr int kNets = 10;
  static constexpr int kSlots = 5;

  frmnets(AppContext& ctx, QWidget* parent = nullptr);
  void refreshView() override;
  // "Base on the ground": the net of the row the cursor is in (or of the
  // last row it was in) gets its base on the slope at its x.
  void snapBase();
  int currentRow() const { return currentRow_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  // The controls of one net, in table columns from the base x on.
  struct Row {
    QWidget* frame = nullptr;         // Frame1(i), behind the four options
    std::vector<QWidget*> controls;   // grid column 1.. in order
  };
  QWidget* buildTable();
  void showPage(int first);

  PlotSurface geometryPicture_, capturePicture_;
  std::array<Row, kNets + 1> rows_;
  std::array<QLabel*, kSlots + 1> netnumber_{};
  QGridLayout* grid_ = nullptr;
  QScrollBar* scroll_ = nullptr;
  int laidOut_ = 0;
  int currentRow_ = 0;
};

}  // namespace cragwend::gui
