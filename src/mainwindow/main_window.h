// SPDX-License-Identifier: GPL-3.0-or-later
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
class QMenu;
class QMdiArea;
class QMdiSubWindow;
class QDockWidget;

namespace cragwend {
class ProjectHistory;
}

namespace cragwend::gui {

class frmsources;

class CalibrationCommands;
class ChildWindow;
class DesignCommands;
class FileDialogs;
class PictureButton;
class QtHost;
class StartPanel;
class PrintCommands;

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
  void runDropped() override;
  void setAnimationPace(double rocksPerSecond) override;
  void holdHistory(bool hold) override;
  void showHelp(const char* section) override { showGuide(QString::fromLatin1(section)); }
  RunMessageList* runMessages() override;
  void showStatus(const std::string& text) override;
  bool showRunMessages() override;

  // Commands of the toolbar and the menus.
  void runCommand(ToolbarCommand c);
  // Open asks for a file; openFile opens the one named (the command line,
  // the recent files). Both first ask about unsaved changes.
  void openProject();
  bool openFile(const QString& name);
  // Save writes to the current file (Save As when there is none). Each
  // returns whether the project was saved.
  bool saveProject();
  bool saveProjectAs();
  // File > Import profile...: a surveyed profile into the slope editor, once
  // the engineer has seen its offset and largest difference and accepted.
  void importProfile();
  // File > Print... and Print report...
  void printWindow();
  void printReport();
  PrintCommands* printing() const { return printing_; }
  // The same for a file already chosen (layer: of a DXF drawing, "" for
  // its first polyline); true when the profile was written into the rows.
  bool importProfileFile(const QString& name, const QString& layer = {});
  void newProject();
  void toggleTooltips();
  void exitProgram();

  // Whether the record changed since the project was created, opened or
  // saved; the file it was last opened from or saved to ("" for none).
  bool modified() const;
  // A change outside what the history follows (applied by a window) marks it too.
  void markModified();
  // Edit > Undo and Redo of the project's edits, across the editors.
  void undo();
  void redo();
  ProjectHistory& history() { return *history_; }
  // Options > "Sources and rocks...": the editor of the sources and rock
  // types, a child window of the client area.
  void showSources();
  frmsources* sources() const;
  const QString& currentFile() const { return currentFile_; }
  // The recent files, newest first, at most kRecentFiles.
  static constexpr int kRecentFiles = 8;
  QStringList recentFiles() const;

  // Shown over the client area while no project has been opened, started
  // or edited and no window is open.
  StartPanel* startPanel() const { return startPanel_; }
  void updateStartPanel();
  static QString examplesFolder();

  // The Window menu's arrangements of the child windows.
  void cascadeWindows();
  void tileWindows();
  void closeAllWindows();
  // The user guide, at the section of that anchor ("" for its start).
  void showGuide(const QString& section = {});
  void showAbout();

  // Replaces the platform file dialogs (tests answer them).
  void setFileDialogs(FileDialogs* dialogs);
  FileDialogs* fileDialogs() const { return dialogs_; }
  // The design outputs' menus, buttons and windows.
  DesignCommands* design() const { return design_; }
  // The materials and calibration commands and the Calibrate window.
  CalibrationCommands* calibration() const { return calibration_; }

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
    QPointer<QDockWidget> dock;     // the histogram buttons, docked beside the client area
    bool placed = false;            // a top-level window has been put over the main window
  };

  void buildMenus();
  void buildInputMenu();
  void buildEditMenu();
  // The events that made the changes are done: what changed is one step.
  void scheduleStep();
  void closeStep();
  void updateEditActions();
  void buildWindowMenu();
  void buildHelpMenu();
  void fillWindowMenu();
  void hideFrame(QMdiSubWindow* frame);
  void fillRecentMenu();
  void addRecentFile(const QString& name);
  // False when the user cancelled (or a save that was asked for failed).
  bool maybeSave();
  bool saveTo(const QString& name);
  void setCurrentFile(const QString& name);
  void updateTitle();
  // Whether the child windows shown in the client area are maximised.
  bool othersMaximised() const;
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
  CalibrationCommands* calibration_ = nullptr;
  QString currentFile_;
  std::unique_ptr<ProjectHistory> history_;
  bool stepPending_ = false;  // a boundary of the history is due
  bool changedOutside_ = false;  // markModified since the last save or open
  QAction* undo_ = nullptr;
  QAction* redo_ = nullptr;
  QPointer<QMdiSubWindow> sourcesFrame_;
  bool tiled_ = false;  // the user arranged the windows; new ones follow
  int recordListener_ = 0;
  QMenu* recentMenu_ = nullptr;
  QMenu* windowMenu_ = nullptr;
  StartPanel* startPanel_ = nullptr;
  PrintCommands* printing_ = nullptr;
  bool started_ = false;  // New was asked for, or a project opened
};

}  // namespace cragwend::gui
