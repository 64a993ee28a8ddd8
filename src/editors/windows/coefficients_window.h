// SPDX-License-Identifier: GPL-3.0-or-later
// What the two coefficient editors share: the heading, the region table of
// their columns with the red label of the last region, and the OK, Cancel
// and Help buttons. Each window gives its columns, its view state and its
// OK operation.
#pragma once

#include <functional>
#include <vector>

#include "base/plot_surface.h"
#include "base/verdict.h"
#include "editors/windows/editor_window.h"
#include "editors/windows/region_table.h"

namespace cragwend {
struct Project;
struct RegionTableView;
}

namespace cragwend::gui {

class PlotWidget;
class TableTools;

class CoefficientsWindow : public EditorWindow {
  Q_OBJECT
 public:
  using OkOperation = std::function<Verdict(Project&)>;

  CoefficientsWindow(AppContext& ctx, Window id, const QString& caption, std::vector<TableColumn> columns,
                     RegionTableView& view, OkOperation ok, QWidget* parent);
  void refreshView() override;

  RegionTable* table() const { return table_; }
  TableTools* tools() const { return tools_; }
  // The slope beside the rows, the chosen row's region over it.
  const PlotSurface& preview() const { return preview_; }
  const PlotSurface& highlight() const { return highlight_; }

 private:
  void drawPreview();
  RegionTableView& view_;
  RegionTable* table_;
  TableTools* tools_ = nullptr;
  PlotWidget* previewWidget_ = nullptr;
  PlotSurface preview_{"regions.preview", colour::white, true};
  PlotSurface highlight_{"regions.highlight"};
};

}  // namespace cragwend::gui
