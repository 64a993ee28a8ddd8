// SPDX-License-Identifier: GPL-3.0-or-later
// The toolbar tooltips as a small state machine, driven by hover, the 100 ms
// timer tick, the hide notifications of the window backgrounds and the menu
// item "&Show Tooltips". The program mirrors this state onto its labels and
// timers after every call.
//
// Hover only records the button and starts the timer; the tick shows the
// recorded button's text. The tick never hides anything and never stops the
// timer, so a tooltip stays until the pointer crosses a window background.
//
// The rock shape editor has its own strip, label (lbltooltips) and timer.
// Its timer runs the same tooltip procedure, and its background hides its
// label and stops its timer as well as hiding the main one; otherwise its
// label, once shown, would never go away.
#pragma once

#include <cstdint>
#include <string>

namespace cragwend {

struct TooltipLabel {
  bool visible = false;
  std::string text;
  int under = 0;  // tooltip index of the button whose left edge it is aligned with
};

class Tooltips {
 public:
  // Pointer over a button: 1..16 the main toolbar, 20..24 the rock shape
  // editor's tools. Does nothing while "&Show Tooltips" is unchecked.
  void hover(int tooltipIndex);
  // A tick of either timer: the tooltip procedure.
  void tick();
  // Pointer over the main window's client area or a child window background.
  void hide();
  // Pointer over the rock shape editor's background.
  void hideRockShape();
  // Click of "&Show Tooltips".
  void toggleShowTooltips();

  std::int16_t tooltipindex() const { return tooltipindex_; }
  bool showTooltips() const { return showTooltips_; }  // mnutooltips checked
  bool timerOn() const { return timerOn_; }            // main window's timtooltips
  bool shapeTimerOn() const { return shapeTimerOn_; }  // rock shape editor's timtooltips
  const TooltipLabel& lbltooltip() const { return lbltooltip_; }
  const TooltipLabel& lbltooltips() const { return lbltooltips_; }

 private:
  std::int16_t tooltipindex_ = 0;
  bool showTooltips_ = true;
  bool timerOn_ = false;
  bool shapeTimerOn_ = false;
  TooltipLabel lbltooltip_, lbltooltips_;
};

}  // namespace cragwend
