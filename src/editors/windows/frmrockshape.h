// SPDX-License-Identifier: GPL-3.0-or-later
// The rock shape editor window: the drawing area picrock in which left
// clicks add the vertices of a user-defined rock, its grid and zoom, the
// pointer readout, the menus and the five tools with their tooltip strip.
#pragma once

#include <array>

#include "editors/windows/editor_window.h"

class QAction;
class QLineEdit;
class QMenu;
class QMenuBar;

namespace cragwend {
struct Message;
}

namespace cragwend::gui {

class PictureButton;
class TooltipStrip;

class frmrockshape : public EditorWindow {
  Q_OBJECT
 public:
  frmrockshape(AppContext& ctx, QWidget* parent = nullptr);
  void refreshView() override;

  PlotWidget* drawingArea() const { return picrock_; }
  PictureButton* tool(int i) const { return tools_[static_cast<size_t>(i)]; }  // 0..4, left to right
  QMenu* toolsMenu() const { return toolsMenu_; }

  // The actions of the menus and tools.
  void newDrawing();
  void closeTheLoop();
  void toggleTheGrid();
  void editGridSpacing();
  void normalTheView();

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  QMenuBar* buildMenus();
  QWidget* buildTools();
  void pressed(float x, float y, Qt::MouseButton button);
  void moved(float x, float y, Qt::MouseButtons buttons);
  void released(float x, float y, Qt::MouseButton button);
  void ok();

  PlotWidget* picrock_ = nullptr;
  QLineEdit* readoutX_ = nullptr;
  QLineEdit* readoutY_ = nullptr;
  QAction* mnugrid_ = nullptr;
  QMenu* toolsMenu_ = nullptr;
  TooltipStrip* strip_ = nullptr;
  std::array<PictureButton*, 5> tools_{};
};

}  // namespace cragwend::gui
