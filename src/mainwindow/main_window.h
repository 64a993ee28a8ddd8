// The main window mdicragwend, "Cragwend Program": the picture toolbar, the
// tooltip strip, the multiple-document client area with every child window,
// and the menus. It is the program's AppContext: it creates windows (hidden,
// on first touch), shows and hides them, drives the tooltips, runs the
// toolbar commands and the file commands, and guards a run.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <memory>

#include "gui/app_context.h"
#include "mainwindow/run_guard.h"
#include "run/toolbar_table.h"
#include "run/tooltips.h"

class QAction;
class QMdiArea;
class QMdiSubWindow;

namespace cragwend::gui {

class ChildWindow;
class DesignCommands;
class FileDialogs;
class PictureButton;
class QtHost;

class MainWindow : public QMainWindow, public AppContext {
  Q_OBJECT
 public:
  // The main window uses p and host for its whole life and makes host the
  // project's host. The load step runs here: the six data windows are
  // created, hidden.
  MainWindow(Project& p, QtHost& host, QWidget* parent = nullptr);
  ~MainWindow() override;

  // AppContext.
  Project& project() override { return project_; }
  Host& host() override;
  void showWindow(Window w) override;
  void hideWindow(Window w) override;
  void hideTooltip() override;
  void refreshViews() override;
  void runGuarded(const std::function<void()>& work) override;
  void backgroundMoved(Window w) override;
  void hoverTooltip(int tooltipIndex) override;
  void attachToolStrip(TooltipStrip* strip, const std::array<QWidget*, 5>& tools) override;
  void letThroughDuringRun(QWidget* w) override;
  void requestStop() override;

  // Commands of the toolbar and the menus.
  void runCommand(ToolbarCommand c);
  void openProject();
  void saveProject();
  // File > Import profile...: a surveyed profile into the slope editor, once
  // the engineer has seen its offset and largest difference and accepted.
  void importProfile();
  void newProject();
  void toggleTooltips();
  void exitProgram();

  // Replaces the platform file dialogs (tests answer them).
  void setFileDialogs(FileDialogs* dialogs);
  FileDialogs* fileDialogs() const { return dialogs_; }
  // The design outputs' menus, buttons and windows.
  DesignCommands* design() const { return design_; }

  // The window w if it exists, and whether it is shown.
  ChildWindow* window(Window w) const;
  bool isShown(Window w) const;
  PictureButton* toolbarButton(int tooltipIndex) const;
  TooltipStrip* tooltipStrip() const { return strip_; }
  QMdiArea* clientArea() const { return mdi_; }
  const Tooltips& tooltips() const { return tooltips_; }
  bool running() const { return guard_.active(); }

 protected:
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  struct Slot {
    QPointer<ChildWindow> window;
    QPointer<QMdiSubWindow> frame;  // null for a top-level window
    bool placed = false;            // a top-level window has been put over the main window
  };

  void buildMenus();
  QWidget* buildToolbar();
  void load();
  ChildWindow* ensureWindow(Window w);
  ChildWindow* createWindow(Window w, QWidget* parent);
  void destroyWindow(Window w);
  void syncTooltips();
  void tooltipTick();
  void repaintDuringRun();
  Slot& slot(Window w) { return windows_[static_cast<size_t>(w)]; }
  const Slot& slot(Window w) const { return windows_[static_cast<size_t>(w)]; }

  Project& project_;
  QtHost& host_;
  Tooltips tooltips_;
  RunGuard guard_;
  bool closeAfterRun_ = false;
  QMdiArea* mdi_ = nullptr;
  TooltipStrip* strip_ = nullptr;
  QAction* mnutooltips_ = nullptr;
  std::array<PictureButton*, kToolbarButtons> buttons_{};
  std::array<Slot, kWindowCount> windows_;
  QPointer<TooltipStrip> toolStrip_;
  std::array<QPointer<QWidget>, 5> tools_;
  std::unique_ptr<FileDialogs> platformDialogs_;
  FileDialogs* dialogs_ = nullptr;
  DesignCommands* design_ = nullptr;
};

}  // namespace cragwend::gui
