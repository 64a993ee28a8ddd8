// SPDX-License-Identifier: GPL-3.0-or-later
// The program's commands for the design outputs, beside the toolbar and menus
// the main window builds for the rest: the "&Results" menu (the five results
// commands of the toolbar, then "Design values", "Envelopes" and "Time-step
// check"), two toolbar
// buttons after a gap at the end of the toolbar, "Export results..." in the
// File menu, and "Show run messages" in the Options menu. It owns the three
// design windows: child windows of the client area, created when first
// shown, destroyed by a new project like every other child window. A run
// followed by a time-step check shows the check's window when it ends.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <cstdint>

class QAction;
class QBoxLayout;
class QMenu;
class QMenuBar;
class QMdiSubWindow;
class QWidget;

namespace cragwend::gui {

class DesignWindow;
class MainWindow;
class PictureButton;
class QtHost;
class frmdesignvalues;
class frmenvelopes;
class frmtimestepcheck;

class DesignCommands : public QObject {
  Q_OBJECT
 public:
  DesignCommands(MainWindow& main, QtHost& host);

  // Building: called by the main window while it builds its menus and toolbar.
  void addFileActions(QMenu* file);
  void addOptionsActions(QMenu* options);
  void addResultsMenu(QMenuBar* bar);
  void addToolbarButtons(QBoxLayout* row, QWidget* strip, int gap, int side);

  // The commands.
  void showDesignValues();
  void showEnvelopes();
  void showTimestepCheck();
  void exportResults();

  // The main window's own moments: a new project, a refresh of every view,
  // the end of a guarded run, and its own destruction.
  void destroyWindows();
  void refreshViews();
  void runEnded();

  frmdesignvalues* designValues() const;
  frmenvelopes* envelopes() const;
  frmtimestepcheck* timestepCheck() const;
  bool isShown(const DesignWindow* w) const;
  PictureButton* button(int i) const { return i == 0 ? designButton_ : envelopesButton_; }
  QAction* showRunMessagesAction() const { return showRunMessages_; }
  QAction* exportAction() const { return export_; }
  // File > "Open the exported report": report.html of the last export, in
  // the browser; enabled once an export has written one.
  QAction* openReportAction() const { return openReport_; }
  const QString& lastReport() const { return lastReport_; }

 private:
  void show(QPointer<QMdiSubWindow>& frame, DesignWindow* (*create)(MainWindow&));
  PictureButton* toolbarButton(const char* normal, const char* pressed, const QByteArray& picture,
                               const char* tip, int side, QWidget* strip, void (DesignCommands::*command)());

  MainWindow& main_;
  QtHost& host_;
  QPointer<QMdiSubWindow> designFrame_, envelopesFrame_, checkFrame_;
  std::uint32_t checkShown_ = 0;  // the serial of the last time-step check shown after a run
  PictureButton* designButton_ = nullptr;
  PictureButton* envelopesButton_ = nullptr;
  QAction* showRunMessages_ = nullptr;
  QAction* export_ = nullptr;
  QAction* openReport_ = nullptr;
  QString lastReport_;
};

}  // namespace cragwend::gui
