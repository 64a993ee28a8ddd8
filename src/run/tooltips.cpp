// SPDX-License-Identifier: GPL-3.0-or-later
// Tooltip state machine; see tooltips.h.
#include "run/tooltips.h"

#include "run/toolbar_table.h"

namespace cragwend {

namespace {
bool isShapeTool(int i) { return i >= kFirstShapeTool && i <= kLastShapeTool; }
bool isToolbarButton(int i) { return i >= 1 && i <= kToolbarButtons; }
}  // namespace

void Tooltips::hover(int index) {
  if (!showTooltips_) return;
  if (isToolbarButton(index)) {
    tooltipindex_ = static_cast<std::int16_t>(index);
    timerOn_ = true;
  } else if (isShapeTool(index)) {
    tooltipindex_ = static_cast<std::int16_t>(index);
    shapeTimerOn_ = true;
  }
}

void Tooltips::tick() {
  const int i = tooltipindex_;
  TooltipLabel* label = isToolbarButton(i) ? &lbltooltip_ : isShapeTool(i) ? &lbltooltips_ : nullptr;
  if (!label) return;
  label->text = tooltipText(i);
  label->under = i;
  label->visible = true;
}

void Tooltips::hide() {
  lbltooltip_.visible = false;
  timerOn_ = false;
}

void Tooltips::hideRockShape() {
  hide();
  lbltooltips_.visible = false;
  shapeTimerOn_ = false;
}

void Tooltips::toggleShowTooltips() {
  if (showTooltips_) {
    showTooltips_ = false;
    hideRockShape();
  } else {
    showTooltips_ = true;
    // The last hovered button's tooltip comes back at the next tick, wherever
    // the pointer is.
    timerOn_ = true;
  }
}

}  // namespace cragwend
