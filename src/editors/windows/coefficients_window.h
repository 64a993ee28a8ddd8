// SPDX-License-Identifier: GPL-3.0-or-later
// What the two coefficient editors share: the heading, the region table of
// their columns with the red label of the last region, and the OK, Cancel
// and Help buttons. Each window gives its columns, its view state and its
// OK operation.
#pragma once

#include <functional>
#include <vector>

#include "base/verdict.h"
#include "editors/windows/editor_window.h"
#include "editors/windows/region_table.h"

namespace cragwend {
struct Project;
struct RegionTableView;
}

namespace cragwend::gui {

class CoefficientsWindow : public EditorWindow {
  Q_OBJECT
 public:
  using OkOperation = std::function<Verdict(Project&)>;

  CoefficientsWindow(AppContext& ctx, Window id, const QString& caption, std::vector<TableColumn> columns,
                     RegionTableView& view, OkOperation ok, QWidget* parent);
  void refreshView() override;

  RegionTable* table() const { return table_; }

 private:
  RegionTableView& view_;
  RegionTable* table_;
};

}  // namespace cragwend::gui
