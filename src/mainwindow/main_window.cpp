// SPDX-License-Identifier: GPL-3.0-or-later
// Main window; see main_window.h.
#include "mainwindow/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QDialog>
#include <QDir>
#include <QDialogButtonBox>
#include <QDockWidget>
#include <QFileInfo>
#include <QKeySequence>
#include <QMessageBox>
#include <QSettings>
#include <QStatusBar>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <memory>
#include <new>

#include "editors/windows/editor_window.h"
#include "editors/windows/editor_windows.h"
#include "editors/windows/frmadvanced.h"
#include "editors/windows/frmsources.h"
#include "files/new_project.h"
#include "files/profile_import.h"
#include "files/project_files.h"
#include "gui/child_window.h"
#include "gui/background_task.h"
#include "gui/picture_button.h"
#include "gui/qt_host.h"
#include "gui/tooltip_strip.h"
#include "history/project_history.h"
#include "mainwindow/calibration_commands.h"
#include "mainwindow/design_commands.h"
#include "mainwindow/file_dialogs.h"
#include "mainwindow/import_preview_dialog.h"
#include "mainwindow/print_commands.h"
#include "mainwindow/start_panel.h"
#include "mainwindow/toolbar_pictures.h"
#include "model/project.h"
#include "results/windows/results_windows.h"
#include "run/toolbar_commands.h"
#include "run/window_set.h"
#include "run/windows/form1.h"
#include "run/windows/frmmissingdata.h"

namespace cragwend::gui {

namespace {

// Toolbar geometry in logical pixels: picture side, space between buttons,
// and the gap that sets the groups apart.
constexpr int kPictureSide = 32;
constexpr int kButtonSpacing = 2;
constexpr int kGroupGap = 16;

// A window that no part of the program builds: shows its caption, so that a
// command reaching it still opens something.
class PlaceholderWindow : public ChildWindow {
 public:
  PlaceholderWindow(AppContext& ctx, Window id, QWidget* parent)
      : ChildWindow(ctx, id, QString::fromLatin1(windowName(id)), parent) {
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(QString::fromLatin1(windowName(id)), this);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
  }
};

// The project and profile functions take a std::string path, so the name is encoded the way Qt
// encodes file names for the system; QString::toStdString() would give UTF-8 on every platform.
std::string localPath(const QString& name) { return QFile::encodeName(name).toStdString(); }

const QString kRecentKey = QStringLiteral("recentFiles");

// The folder of the user guide: where the installation puts the docs
// (share/doc/cragwend/docs beside bin/), else the source tree it was built
// from.
QString guideFolder() {
  // The test is for the guide itself and not for its folder, so a docs folder without
  // user-guide.html is passed over. The first match wins.
  for (const QString& dir : {QCoreApplication::applicationDirPath() + QStringLiteral("/docs"),
                             QCoreApplication::applicationDirPath() + QStringLiteral("/../share/doc/cragwend/docs"),
                             QStringLiteral(CRAGWEND_DOCS_DIR)})
    if (QFileInfo::exists(dir + QStringLiteral("/user-guide.html"))) return dir;
  return QStringLiteral(CRAGWEND_DOCS_DIR);
}

}  // namespace

// The order of construction matters. The command objects come before buildMenus(), which lets them
// add their items, and the client area comes before load(), which puts frames into it. The history
// is created after load(), so what the creation steps write to the project is not an edit to undo.
// Methods that can run before then, or during destruction, test history_ and startPanel_ for null.
MainWindow::MainWindow(Project& p, QtHost& host, QWidget* parent)
    : QMainWindow(parent), project_(p), host_(host) {
  setObjectName(QStringLiteral("mdicragwend"));
  project_.setHost(&host_);
  host_.setDialogParent(this);
  host_.setRepaint([this] { repaintDuringRun(); });
  platformDialogs_ = std::make_unique<PlatformFileDialogs>();
  dialogs_ = platformDialogs_.get();
  design_ = new DesignCommands(*this, host_);
  calibration_ = new CalibrationCommands(*this, host_);
  printing_ = new PrintCommands(this);

  buildMenus();
  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(buildToolbar());
  strip_ = new TooltipStrip(QStringLiteral("Picture2"), QStringLiteral("lbltooltip"), QStringLiteral("tooltip"),
                            QStringLiteral("timtooltips"), central);
  connect(strip_, &TooltipStrip::ticked, this, &MainWindow::tooltipTick);
  layout->addWidget(strip_);
  mdi_ = new QMdiArea(central);
  mdi_->setObjectName(QStringLiteral("clientarea"));
  // Without tracking, move events arrive only while a mouse button is down, and eventFilter()
  // could not hide the tooltip when the mouse passes over the client area.
  mdi_->viewport()->setMouseTracking(true);
  mdi_->viewport()->installEventFilter(this);
  mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  layout->addWidget(mdi_, 1);
  setCentralWidget(central);
  statusBar()->setObjectName(QStringLiteral("statusbar"));
  load();
  // Every edit of the project is a step of the history once the event that
  // made it is done; the program's own rewrites (new, open) reset it.
  history_ = std::make_unique<ProjectHistory>(project_);
  // Called for each changed field, so it only schedules the step: a command that writes five
  // fields still ends as one. The number returned is kept because the destructor needs it to
  // remove the listener.
  recordListener_ = project_.record.addListener([this](FieldId, int) {
    scheduleStep();
    updateTitle();
  });
  // Installed on the application, because the clicks and keys that end a history step can go to
  // windows other than this one.
  qApp->installEventFilter(this);
  connect(qApp, &QApplication::focusChanged, this, [this] {
    if (history_) history_->breakMerge();
  });
  startPanel_ = new StartPanel(mdi_->viewport());
  connect(startPanel_, &StartPanel::newRequested, this, [this] {
    newProject();
    started_ = true;
    runCommand(ToolbarCommand::SlopeDetails);
  });
  connect(startPanel_, &StartPanel::openRequested, this, &MainWindow::openProject);
  connect(startPanel_, &StartPanel::fileChosen, this, [this](const QString& path) { openFile(path); });
  updateTitle();
  updateEditActions();
  updateStartPanel();
}

// Where the examples are: beside an installed program, else in the source
// tree it was built from.
QString MainWindow::examplesFolder() {
  // disc.rox marks the right folder. absolutePath() also removes the ".." from the path, so the
  // start panel gets a plain one.
  for (const QString& dir : {QCoreApplication::applicationDirPath() + QStringLiteral("/../share/doc/cragwend/examples"),
                             QStringLiteral(CRAGWEND_DOCS_DIR "/../examples")})
    if (QFileInfo::exists(dir + QStringLiteral("/disc.rox"))) return QDir(dir).absolutePath();
  return QStringLiteral(CRAGWEND_DOCS_DIR "/../examples");
}

void MainWindow::updateStartPanel() {
  if (!startPanel_) return;
  bool anyOpen = false;
  for (QMdiSubWindow* f : mdi_->subWindowList())
    if (f->isVisible()) anyOpen = true;
  // The panel is for a program in which nothing has happened yet. started_ is set once a project
  // was opened or made new, so closing the last window afterwards does not bring the panel back.
  const bool show = !started_ && !anyOpen && currentFile_.isEmpty() && !modified();
  if (show) {
    // The lists are read only when the panel is about to appear; a resize while it is up just
    // moves it.
    if (!startPanel_->isVisible()) startPanel_->setFiles(recentFiles(), examplesFolder());
    const QSize s = startPanel_->sizeHint();
    const QRect area = mdi_->viewport()->rect();
    // Centred by its preferred size: in a client area of 1000 by 700 the centre is (499, 349), and
    // a panel of 600 by 400 starts at (199, 149). The intersection cuts it to the client area when
    // that is smaller than the panel.
    startPanel_->setGeometry(QRect(area.center() - QPoint(s.width() / 2, s.height() / 2), s).intersected(area));
    startPanel_->raise();
  }
  startPanel_->setVisible(show);
}

MainWindow::~MainWindow() {
  // The filter, the focus connection and the record listener are taken off first, because
  // destroying the windows below still causes events and focus changes, which would call into a
  // main window that is half taken down.
  qApp->removeEventFilter(this);
  disconnect(qApp, &QApplication::focusChanged, this, nullptr);
  project_.record.removeListener(recordListener_);
  history_.reset();
  // Windows go before the host and the project they refer to.
  for (Window w : allWindows()) destroyWindow(w);
  design_->destroyWindows();
  calibration_->destroyWindows();
  if (sourcesFrame_) delete sourcesFrame_.data();
  // The repaint callback captures this window, while the host is only referred to here and goes on
  // without it.
  host_.setRepaint({});
}

Host& MainWindow::host() { return host_; }
RunMessageList* MainWindow::runMessages() { return &host_.runMessages(); }
bool MainWindow::showRunMessages() { return host_.showRunMessages(); }

void MainWindow::showStatus(const std::string& text) {
  // An empty text leaves the message now in the status bar standing; it does not clear it.
  if (!text.empty()) statusBar()->showMessage(QString::fromStdString(text));
}

void MainWindow::buildMenus() {
  QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
  file->setObjectName(QStringLiteral("mnufile"));
  const auto item = [this](QMenu* menu, const char* name, const char* caption, auto slot,
                           QKeySequence::StandardKey key = QKeySequence::UnknownKey) {
    QAction* a = menu->addAction(QString::fromLatin1(caption), this, slot);
    a->setObjectName(QString::fromLatin1(name));
    // setShortcuts() with a standard key takes all the bindings the platform has for it, which can
    // be several or none.
    if (key != QKeySequence::UnknownKey) a->setShortcuts(key);
    return a;
  };
  item(file, "mnunew", "&New", &MainWindow::newProject, QKeySequence::New);
  item(file, "mnuopen", "&Open...", &MainWindow::openProject, QKeySequence::Open);
  recentMenu_ = file->addMenu(QStringLiteral("Open &Recent"));
  recentMenu_->setObjectName(QStringLiteral("mnurecent"));
  connect(recentMenu_, &QMenu::aboutToShow, this, &MainWindow::fillRecentMenu);
  // Filled here as well as on opening, because an empty list disables the menu, and a disabled
  // menu cannot be opened to fill itself. For the same reason addRecentFile() fills it again.
  fillRecentMenu();
  file->addSeparator();
  item(file, "mnusave", "&Save", &MainWindow::saveProject, QKeySequence::Save);
  item(file, "mnusaveas", "Save &As...", &MainWindow::saveProjectAs, QKeySequence::SaveAs);
  // Imports and exports: the results export, and the place for imports.
  QAction* transfers = file->addSeparator();
  transfers->setObjectName(QStringLiteral("mnutransfers"));
  item(file, "mnuimportprofile", "&Import profile...", &MainWindow::importProfile);
  design_->addFileActions(file);
  file->addSeparator();
  item(file, "mnuprint", "&Print...", &MainWindow::printWindow, QKeySequence::Print);
  item(file, "mnuprintreport", "Print the exported rep&ort...", &MainWindow::printReport);
  file->addSeparator();
  QAction* quit = item(file, "mnuexit", "&Quit", &MainWindow::exitProgram, QKeySequence::Quit);
  quit->setMenuRole(QAction::QuitRole);

  buildEditMenu();
  buildInputMenu();

  QMenu* options = menuBar()->addMenu(QStringLiteral("&Options"));
  options->setObjectName(QStringLiteral("mnuoptions"));
  QAction* advanced = options->addAction(QStringLiteral("&Advanced"), this, [this] { showWindow(Window::frmadvanced); });
  advanced->setObjectName(QStringLiteral("mnuadvanced"));
  mnutooltips_ = options->addAction(QStringLiteral("&Show Tooltips"), this, &MainWindow::toggleTooltips);
  mnutooltips_->setObjectName(QStringLiteral("mnutooltips"));
  mnutooltips_->setCheckable(true);
  mnutooltips_->setChecked(true);
  QAction* sources = options->addAction(QStringLiteral("Sources and &rocks..."), this, &MainWindow::showSources);
  sources->setObjectName(QStringLiteral("mnusources"));
  design_->addOptionsActions(options);
  calibration_->addOptionsActions(options);
  design_->addResultsMenu(menuBar());
  buildWindowMenu();
  buildHelpMenu();
}

void MainWindow::buildEditMenu() {
  QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
  edit->setObjectName(QStringLiteral("mnuedit"));
  undo_ = edit->addAction(QStringLiteral("&Undo"), this, &MainWindow::undo);
  undo_->setObjectName(QStringLiteral("mnuundo"));
  undo_->setShortcuts(QKeySequence::Undo);
  redo_ = edit->addAction(QStringLiteral("&Redo"), this, &MainWindow::redo);
  redo_->setObjectName(QStringLiteral("mnuredo"));
  QList<QKeySequence> redoKeys = QKeySequence::keyBindings(QKeySequence::Redo);
  // Ctrl+Shift+Z and Ctrl+Y both redo on every platform. The ones the platform binds already are
  // left out, so that no key is listed twice.
  for (const QKeySequence& k : {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)})
    if (!redoKeys.contains(k)) redoKeys << k;
  redo_->setShortcuts(redoKeys);
  // An edit still waiting for its timer is closed first, so the texts and states of Undo and Redo
  // include it when the menu appears.
  connect(edit, &QMenu::aboutToShow, this, [this] {
    closeStep();
    updateEditActions();
  });
}

void MainWindow::scheduleStep() {
  // The first change of an event queues one timer of zero length and the later ones return here.
  // The timer fires when control is back in the event loop, after the handler that made the
  // changes has ended, so they are closed together.
  if (stepPending_) return;
  stepPending_ = true;
  QTimer::singleShot(0, this, [this] { closeStep(); });
}

void MainWindow::closeStep() {
  // Cleared before anything else, so the next change schedules a step of its own, also when this
  // was called directly and not by the timer. Callers that need the state at once, such as
  // maybeSave(), call it directly.
  stepPending_ = false;
  if (!history_) return;
  history_->closeStep();
  updateEditActions();
  updateTitle();
}

void MainWindow::updateEditActions() {
  if (!undo_ || !history_) return;
  undo_->setEnabled(history_->canUndo());
  redo_->setEnabled(history_->canRedo());
  const QString undoText = QString::fromStdString(history_->undoText());
  const QString redoText = QString::fromStdString(history_->redoText());
  // The history's text gets its mnemonic on the first letter; with nothing to undo the plain
  // caption comes back, without a leftover description.
  undo_->setText(undoText.isEmpty() ? QStringLiteral("&Undo") : QStringLiteral("&") + undoText);
  redo_->setText(redoText.isEmpty() ? QStringLiteral("&Redo") : QStringLiteral("&") + redoText);
}

void MainWindow::undo() {
  // The guard is tested first, so that during a run the history is not touched at all. A false
  // from the history means that nothing changed, and the views are left alone.
  if (guard_.active() || !history_->undo()) return;
  refreshViews();
  // The sources editor is not among windows_, so refreshViews() does not reach it. Rows the user
  // is still editing there are kept, not overwritten by the restored project.
  if (sources() && !sources()->edited()) sources()->refreshView();
  updateEditActions();
  updateTitle();
}

void MainWindow::redo() {
  if (guard_.active() || !history_->redo()) return;
  refreshViews();
  if (sources() && !sources()->edited()) sources()->refreshView();
  updateEditActions();
  updateTitle();
}

// changedOutside_ stands for changes reported through markModified(). Undoing every step does not
// clear it; saving, opening or starting a project does.
bool MainWindow::modified() const { return changedOutside_ || (history_ && history_->modified()); }

// The editors and the run window in the toolbar's order, each with a
// shortcut: the whole input reachable without the mouse.
void MainWindow::buildInputMenu() {
  QMenu* input = menuBar()->addMenu(QStringLiteral("&Input"));
  input->setObjectName(QStringLiteral("mnuinput"));
  struct Item {
    const char* name;
    const char* caption;
    ToolbarCommand command;
    QKeySequence key;
  };
  const Item items[] = {
      {"mnuslope", "&Slope Details", ToolbarCommand::SlopeDetails, QKeySequence(Qt::CTRL | Qt::Key_1)},
      {"mnurestitution", "Coefficients of &Restitution", ToolbarCommand::Restitution, QKeySequence(Qt::CTRL | Qt::Key_2)},
      {"mnurolling", "Rolling + &Friction Coefficients", ToolbarCommand::RollingFriction,
       QKeySequence(Qt::CTRL | Qt::Key_3)},
      {"mnurockshape", "Rock S&hape", ToolbarCommand::RockShape, QKeySequence(Qt::CTRL | Qt::Key_4)},
      {"mnustartposition", "Initial Rock &Position", ToolbarCommand::StartPosition, QKeySequence(Qt::CTRL | Qt::Key_5)},
      {"mnuanalysispoints", "&Analysis Points", ToolbarCommand::AnalysisPoints, QKeySequence(Qt::CTRL | Qt::Key_6)},
      {"mnunets", "&Net Data", ToolbarCommand::Nets, QKeySequence(Qt::CTRL | Qt::Key_7)},
      {"mnurun", "R&un", ToolbarCommand::Run, QKeySequence(Qt::Key_F5)},
  };
  for (const Item& it : items) {
    if (it.command == ToolbarCommand::Run) input->addSeparator();
    // Copied for the lambda: the table is local to this method and is gone by the time the action
    // is triggered.
    const ToolbarCommand c = it.command;
    QAction* a = input->addAction(QString::fromLatin1(it.caption), this, [this, c] { runCommand(c); });
    a->setObjectName(QString::fromLatin1(it.name));
    a->setShortcut(it.key);
  }
}

void MainWindow::buildWindowMenu() {
  windowMenu_ = menuBar()->addMenu(QStringLiteral("&Window"));
  windowMenu_->setObjectName(QStringLiteral("mnuwindow"));
  connect(windowMenu_, &QMenu::aboutToShow, this, &MainWindow::fillWindowMenu);
  fillWindowMenu();
}

// The arrangements, then one item per open child window, the active one ticked.
void MainWindow::fillWindowMenu() {
  windowMenu_->clear();
  windowMenu_->addAction(QStringLiteral("&Cascade"), this, &MainWindow::cascadeWindows)
      ->setObjectName(QStringLiteral("mnucascade"));
  windowMenu_->addAction(QStringLiteral("&Tile"), this, &MainWindow::tileWindows)
      ->setObjectName(QStringLiteral("mnutile"));
  windowMenu_->addAction(QStringLiteral("C&lose All"), this, &MainWindow::closeAllWindows)
      ->setObjectName(QStringLiteral("mnucloseall"));
  windowMenu_->addSeparator();
  int n = 0;
  for (Window w : allWindows()) {
    const Slot& s = slot(w);
    // Only shown windows with a frame in the client area are listed, and n counts just those, so
    // the numbers have no gaps: two open windows get "&1" and "&2", wherever they stand in the
    // window order. The action keeps the window's id and not a pointer, so it does not depend on
    // the window object that existed when the menu was filled.
    if (!s.frame || !isShown(w)) continue;
    ++n;
    QAction* a = windowMenu_->addAction(QStringLiteral("&%1 %2").arg(n).arg(s.window->windowTitle()), this,
                                        [this, w] { showWindow(w); });
    a->setObjectName(QStringLiteral("mnuwindow_") + QString::fromLatin1(windowName(w)));
    a->setCheckable(true);
    a->setChecked(mdi_->activeSubWindow() == s.frame);
  }
}

void MainWindow::buildHelpMenu() {
  QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
  help->setObjectName(QStringLiteral("mnuhelp"));
  QAction* guide = help->addAction(QStringLiteral("&User Guide"), this, [this] { showGuide(); });
  guide->setObjectName(QStringLiteral("mnuguide"));
  guide->setShortcuts(QKeySequence::HelpContents);
  help->addAction(QStringLiteral("&About Cragwend"), this, &MainWindow::showAbout)
      ->setObjectName(QStringLiteral("mnuabout"));
}

QWidget* MainWindow::buildToolbar() {
  auto* strip = new QWidget(this);
  strip->setObjectName(QStringLiteral("Picture1"));
  strip->setAutoFillBackground(true);
  auto* row = new QHBoxLayout(strip);
  row->setContentsMargins(4, 3, 4, 3);
  row->setSpacing(kButtonSpacing);
  for (const ToolbarButton& b : toolbarButtons()) {
    if (b.gapBefore) row->addSpacing(kGroupGap);
    auto* button = new PictureButton(QStringLiteral("Image%1").arg(b.normalImage),
                                     QStringLiteral("Image%1").arg(b.normalImage + 1),
                                     svgPicture(toolbarPicture(b.picture)), kPictureSide, strip);
    button->setAccessibleName(QString::fromLatin1(b.text));
    // Tooltip indices start at 1 and the array at 0, so button 1 is kept in place 0.
    // toolbarButton() makes the same shift when it looks a button up.
    buttons_[static_cast<size_t>(b.tooltipIndex - 1)] = button;
    const int index = b.tooltipIndex;
    const ToolbarCommand command = b.command;
    connect(button, &PictureButton::hovered, this, [this, index] { hoverTooltip(index); });
    connect(button, &PictureButton::released, this, [this, command] { runCommand(command); });
    row->addWidget(button);
  }
  design_->addToolbarButtons(row, strip, kGroupGap, kPictureSide);
  row->addStretch(1);
  return strip;
}

// The load step: the windows that hold the project data come into being,
// hidden, in their order, with their creation steps.
void MainWindow::load() {
  for (Window w : kLoadWindows) {
    // Before the window is built, so that its constructor meets the project as the creation step
    // left it.
    runCreationStep(project_, w);
    ensureWindow(w);
  }
}

// ---- windows ------------------------------------------------------------------

ChildWindow* MainWindow::window(Window w) const { return slot(w).window; }

bool MainWindow::isShown(Window w) const {
  // Asks without creating: a slot whose window was not built yet answers false. For a docked or
  // framed window both the holder and the window inside it have to be visible.
  const Slot& s = slot(w);
  if (!s.window) return false;
  if (s.dock) return s.dock->isVisible() && s.window->isVisible();
  return s.frame ? s.frame->isVisible() && s.window->isVisible() : s.window->isVisible();
}

PictureButton* MainWindow::toolbarButton(int index) const {
  // Out of range gives null and not an error; syncTooltips() uses that to see whether a label
  // belongs to a toolbar button.
  if (index < 1 || index > kToolbarButtons) return nullptr;
  return buttons_[static_cast<size_t>(index - 1)];
}

ChildWindow* MainWindow::createWindow(Window w, QWidget* parent) {
  // The factories are asked in turn, and a null means the id is not theirs. The placeholder at the
  // end of the switch makes sure that ensureWindow() gets a window for any id.
  if (ChildWindow* cw = createEditorWindow(*this, w, parent)) return cw;
  if (ChildWindow* cw = createResultsWindow(*this, w, parent)) return cw;
  switch (w) {
    case Window::Form1: {
      auto* form1 = new Form1(*this, parent);
      // Form1 is built again by a new project, and the host must then drive the new window's bar
      // and not the destroyed one's.
      host_.setProgressBar(form1->progress());
      return form1;
    }
    case Window::frmmissingdata: return new frmmissingdata(*this, parent);
    case Window::frmadvanced: return new frmadvanced(*this, parent);
    default: return new PlaceholderWindow(*this, w, parent);
  }
}

ChildWindow* MainWindow::ensureWindow(Window w) {
  // Builds the window on the first call and returns the same one afterwards, hidden until
  // showWindow(). The slot records how it is held: a dock for the histogram buttons, a frame for
  // windows of the client area, and neither for a window of its own. hideWindow(), destroyWindow()
  // and showWindow() choose their path by that.
  Slot& s = slot(w);
  if (s.window) return s.window;
  if (w == Window::frmouputtoolbar) {
    // The histogram buttons stand beside the client area, so they never
    // cover the histogram they choose.
    ChildWindow* cw = createWindow(w, nullptr);
    auto* dock = new QDockWidget(cw->windowTitle(), this);
    dock->setObjectName(QString::fromLatin1(windowName(w)) + QStringLiteral("_dock"));
    dock->setWidget(cw);
    dock->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    addDockWidget(Qt::RightDockWidgetArea, dock);
    dock->hide();
    s.window = cw;
    s.dock = dock;
    return cw;
  }
  if (cragwend::isTopLevel(w)) {
    ChildWindow* cw = createWindow(w, this);
    // An ordinary window of its own, kept by the main window and closed with it.
    if (!cw->isWindow()) cw->setWindowFlag(Qt::Window, true);
    cw->hide();
    s.window = cw;
    return cw;
  }
  ChildWindow* cw = createWindow(w, nullptr);
  QMdiSubWindow* frame = mdi_->addSubWindow(cw);
  // Closing a child window only hides it: its fields are the project's data.
  frame->setAttribute(Qt::WA_DeleteOnClose, false);
  frame->setObjectName(QString::fromLatin1(windowName(w)) + QStringLiteral("_frame"));
  frame->installEventFilter(this);
  frame->hide();
  s.window = cw;
  s.frame = frame;
  return cw;
}

void MainWindow::destroyWindow(Window w) {
  Slot& s = slot(w);
  // Only the outermost holder is deleted, since a frame or dock takes the window inside it along.
  // The slot is then reset, "placed" included, so a window built later is given its first position
  // and size again. An empty slot passes through unharmed.
  if (s.frame) delete s.frame.data();
  else if (s.dock) delete s.dock.data();
  else if (s.window) delete s.window.data();
  s = Slot{};
}

void MainWindow::showWindow(Window w) {
  ChildWindow* cw = ensureWindow(w);
  // Refreshed while still hidden, so that it comes up with the project's present data.
  cw->refreshView();
  Slot& s = slot(w);
  // The histogram buttons go with the histograms: another window shown in
  // the client area takes their place.
  if (s.frame && w != Window::frmhisto1) hideWindow(Window::frmouputtoolbar);
  if (s.dock) {
    cw->show();
    s.dock->show();
    s.dock->raise();
    return;
  }
  if (!s.frame) {
    // The first time, over the middle of the main window; afterwards where
    // the user left it.
    if (!s.placed) {
      cw->adjustSize();
      const QRect frame = frameGeometry();
      cw->move(frame.center() - QPoint(cw->width() / 2, cw->height() / 2));
      s.placed = true;
    }
    cw->show();
    cw->raise();
    cw->activateWindow();
    return;
  }
  // The window takes the arrangement of the others: maximised while they
  // are (and when none is open), else at its own size over them.
  const bool maximise = !s.frame->isVisible() ? othersMaximised() : s.frame->isMaximized();
  // A widget that was hidden by itself does not come back with its parent, so the window is shown
  // as well as its frame.
  cw->show();
  if (maximise) {
    s.frame->showMaximized();
  } else {
    // The first time outside the maximised arrangement the window gets three quarters of the
    // client area, 900 by 600 in one of 1200 by 800. After that "placed" keeps this from undoing a
    // size the user chose.
    if (!s.frame->isVisible() && !s.placed) {
      s.frame->resize(mdi_->viewport()->size() * 3 / 4);
      s.placed = true;
    }
    s.frame->showNormal();
  }
  s.frame->raise();
  mdi_->setActiveSubWindow(s.frame);
  updateStartPanel();
}

bool MainWindow::othersMaximised() const {
  // tiled_ is set by Cascade and Tile. Until then windows open maximised; afterwards the first
  // visible frame decides, and with none visible the answer is false, so the window opens at its
  // own size.
  if (tiled_) {
    for (const Slot& o : windows_)
      if (o.frame && o.frame->isVisible()) return o.frame->isMaximized();
    return false;
  }
  return true;
}

// Hidden as it is; the client area then activates a window that is still
// open, never this one again.
void MainWindow::hideFrame(QMdiSubWindow* frame) {
  // Read before hiding, because hiding the frame can itself change which one is active.
  const bool wasActive = mdi_->activeSubWindow() == frame;
  frame->hide();
  // Put off until the present event is done, so that the start panel is judged by the visibility
  // the frames end up with, also when several are closed in one go.
  QTimer::singleShot(0, this, &MainWindow::updateStartPanel);
  // A hidden frame left maximised is "restored" (and so shown again) by the
  // client area when another window is maximised; it forgets its state
  // instead and takes the arrangement again when it is shown.
  if (frame->isMaximized()) {
    frame->setWindowState(frame->windowState() & ~Qt::WindowMaximized);
    // Hidden once more, in case the change of window state showed the frame again.
    frame->hide();
  }
  if (wasActive) {
    QMdiSubWindow* next = nullptr;
    // The stacking order runs from the bottom to the top and later matches overwrite earlier ones,
    // so the topmost visible frame wins: of A, B, C with C hidden, B is taken. With none left,
    // next stays null and no window is active.
    for (QMdiSubWindow* f : mdi_->subWindowList(QMdiArea::StackingOrder))
      if (f != frame && f->isVisible()) next = f;
    mdi_->setActiveSubWindow(next);
    // The client area restores a window that another one covered
    // maximised; back in the maximised arrangement it is maximised again.
    if (next && !tiled_) next->showMaximized();
  }
}

void MainWindow::hideWindow(Window w) {
  // A slot that was never filled does nothing, so callers can go through all windows. Frames take
  // the longer way through hideFrame(), which also picks the window to activate next.
  Slot& s = slot(w);
  if (s.frame) {
    hideFrame(s.frame);
  } else if (s.dock) {
    s.dock->hide();
  } else if (s.window) {
    s.window->hide();
  }
}

void MainWindow::cascadeWindows() {
  // Tells showWindow() and hideFrame() that the maximised arrangement is over; otherwise closing
  // one window would maximise the next and break the cascade.
  tiled_ = true;
  mdi_->cascadeSubWindows();
}

void MainWindow::tileWindows() {
  tiled_ = true;
  mdi_->tileSubWindows();
}

void MainWindow::closeAllWindows() {
  // Goes over the frames of the client area and not over windows_, so the sources editor is closed
  // too, while docked windows and those of their own stay.
  for (QMdiSubWindow* f : mdi_->subWindowList()) hideFrame(f);
}

void MainWindow::refreshViews() {
  // Windows that were not built yet are passed over; a refresh does not create them.
  for (const Slot& s : windows_)
    if (s.window) s.window->refreshView();
  design_->refreshViews();
  calibration_->refreshViews();
}

// ---- tooltips -------------------------------------------------------------------

void MainWindow::hideTooltip() {
  // The tooltip methods change only the state in tooltips_ and leave labels and timers to
  // syncTooltips(). A new one has to end with that call too, or the screen keeps the old state.
  tooltips_.hide();
  syncTooltips();
}

void MainWindow::backgroundMoved(Window w) {
  // The advanced options and the grid dialog do not take part.
  if (w == Window::frmadvanced || w == Window::frmgrid) return;
  if (w == Window::frmrockshape) tooltips_.hideRockShape();
  else tooltips_.hide();
  syncTooltips();
}

void MainWindow::hoverTooltip(int index) {
  tooltips_.hover(index);
  syncTooltips();
}

void MainWindow::attachToolStrip(TooltipStrip* strip, const std::array<QWidget*, 5>& tools) {
  // The former strip is disconnected first, so that its timer no longer drives the ticks. A null
  // strip detaches: the tool pointers are then cleared as well, so that none is left to widgets of
  // a window that is going away.
  if (toolStrip_) disconnect(toolStrip_, &TooltipStrip::ticked, this, &MainWindow::tooltipTick);
  toolStrip_ = strip;
  for (size_t i = 0; i < tools.size(); ++i) tools_[i] = strip ? tools[i] : nullptr;
  if (strip) connect(strip, &TooltipStrip::ticked, this, &MainWindow::tooltipTick);
  syncTooltips();
}

void MainWindow::tooltipTick() {
  tooltips_.tick();
  syncTooltips();
}

void MainWindow::toggleTooltips() {
  tooltips_.toggleShowTooltips();
  syncTooltips();
}

// Mirrors the tooltip state onto the labels, the timers and the menu item.
void MainWindow::syncTooltips() {
  strip_->setTimerRunning(tooltips_.timerOn());
  const TooltipLabel& main = tooltips_.lbltooltip();
  if (main.visible && toolbarButton(main.under))
    strip_->showTip(QString::fromStdString(main.text), toolbarButton(main.under)->normalPicture());
  else
    strip_->hideTip();
  if (toolStrip_) {
    toolStrip_->setTimerRunning(tooltips_.shapeTimerOn());
    const TooltipLabel& shape = tooltips_.lbltooltips();
    // Shape tools are numbered from kFirstShapeTool: the label under kFirstShapeTool + 2 belongs
    // to tools_[2]. A number outside the five tools hides the tip and is not used as an index.
    const int tool = shape.under - kFirstShapeTool;
    if (shape.visible && tool >= 0 && tool < 5)
      toolStrip_->showTip(QString::fromStdString(shape.text), tools_[static_cast<size_t>(tool)]);
    else
      toolStrip_->hideTip();
  }
  // Qt has already flipped the tick when the menu command runs, so this corrects it only where it
  // differs from the state. setChecked() does not emit triggered, so toggleTooltips() is not run a
  // second time.
  if (mnutooltips_->isChecked() != tooltips_.showTooltips()) mnutooltips_->setChecked(tooltips_.showTooltips());
}

// Sits on the whole application, so each test must first narrow down the object. Releases count
// only when they reach the native window, which happens before the widgets under it get them; this
// gives one call for a click, and the queued step closes after the widgets have acted.
bool MainWindow::eventFilter(QObject* watched, QEvent* e) {
  // A click or a key is done: what it changed (also beyond the record's
  // texts, as the drawn rock) is one step of the history.
  if ((e->type() == QEvent::MouseButtonRelease || e->type() == QEvent::KeyRelease) && watched->isWindowType())
    scheduleStep();
  if (startPanel_ && watched == mdi_->viewport() && e->type() == QEvent::Resize) updateStartPanel();
  // The start panel covers part of the client area and receives the mouse moves there, so it and
  // its children count as client area for hiding the tooltip. The cast is reached only for
  // widgets.
  const bool overPanel = startPanel_ && watched->isWidgetType() &&
                         (watched == startPanel_ || startPanel_->isAncestorOf(static_cast<QWidget*>(watched)));
  if ((watched == mdi_->viewport() || overPanel) && e->type() == QEvent::MouseMove) {
    hideTooltip();
  } else if (e->type() == QEvent::Close) {
    // Every child window's frame, the design windows' and the sources
    // editor's among them: closing only hides it.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(watched)) {
      // An editor closed by its frame is cancelled.
      if (auto* editor = qobject_cast<EditorWindow*>(frame->widget())) editor->cancel();
      else hideFrame(frame);
      // Both are needed: ignore() tells the sender that the close was refused, and returning true
      // keeps the event from the frame's own handling.
      e->ignore();
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, e);
}

// ---- commands -------------------------------------------------------------------

void MainWindow::runCommand(ToolbarCommand c) {
  if (guard_.active()) return;
  // runToolbarCommand() works on the project and says what is left for the window: either one of
  // the program's own commands, which this class carries out and which refreshes for itself, or a
  // verdict to show and perhaps a window to open. The views are refreshed after a refused command
  // too.
  const CommandOutcome out = runToolbarCommand(project_, c);
  switch (out.program) {
    case CommandOutcome::Program::NewProject: newProject(); return;
    case CommandOutcome::Program::OpenProject: openProject(); return;
    case CommandOutcome::Program::SaveProject: saveProject(); return;
    case CommandOutcome::Program::None: break;
  }
  cragwend::show(host_, out.verdict);
  if (out.verdict.done && out.window) showWindow(*out.window);
  refreshViews();
}

// The dialogs passed in are not owned and must live as long as they are in use; null goes back to
// the platform's.
void MainWindow::setFileDialogs(FileDialogs* dialogs) { dialogs_ = dialogs ? dialogs : platformDialogs_.get(); }

void MainWindow::openProject() {
  // The unsaved changes are settled before a file is chosen, and a cancel at either question
  // leaves the project as it is. The guard comes first, because events still arrive during a run.
  if (guard_.active() || !maybeSave()) return;
  const QString name = dialogs_->openFileName(this);
  if (name.isEmpty()) return;
  openFile(name);
}

bool MainWindow::openFile(const QString& name) {
  // Does not ask about unsaved changes: openProject() and the recent menu do that before calling,
  // and the start panel is shown only while there are none.
  if (guard_.active()) return false;
  const Verdict v = cragwend::openProject(project_, localPath(name));
  if (v.done) {
    started_ = true;
    for (Window w : allWindows()) hideWindow(w);
    // The sources editor's working copy was of the project just replaced.
    if (sourcesFrame_) {
      sources()->refreshView();
      hideFrame(sourcesFrame_);
    }
    // Undo does not reach back into the project that was open before.
    history_->reset();
    changedOutside_ = false;
    setCurrentFile(name);
    addRecentFile(name);
  }
  refreshViews();
  // "File Opened", or why the file was refused (and nothing changed).
  cragwend::show(host_, v);
  return v.done;
}

bool MainWindow::saveProject() {
  if (guard_.active()) return false;
  // A project without a file goes to Save As. The result is true only when the file was written,
  // and maybeSave() depends on that: cancelling the file dialog also cancels the New, Open or Quit
  // that asked.
  if (currentFile_.isEmpty()) return saveProjectAs();
  return saveTo(currentFile_);
}

bool MainWindow::saveProjectAs() {
  if (guard_.active()) return false;
  const QString name = dialogs_->saveFileName(this);
  if (name.isEmpty()) return false;
  return saveTo(name);
}

bool MainWindow::saveTo(const QString& name) {
  const Verdict v = cragwend::saveProject(project_, localPath(name));
  cragwend::show(host_, v);
  // Only a finished save changes the current file and clears the "*"; after a failed one the
  // project still counts as modified under its former name.
  if (v.done) {
    setCurrentFile(name);
    addRecentFile(name);
  }
  return v.done;
}

bool MainWindow::maybeSave() {
  // An edit may still wait for its timer; closing its step first lets modified() judge the project
  // as it stands now.
  closeStep();
  if (!modified()) return true;
  const QString name = currentFile_.isEmpty() ? QStringLiteral("Untitled") : QFileInfo(currentFile_).fileName();
  switch (dialogs_->askSaveChanges(this, name)) {
    case FileDialogs::Unsaved::Save: return saveProject();
    case FileDialogs::Unsaved::Discard: return true;
    case FileDialogs::Unsaved::Cancel: return false;
  }
  return false;
}

void MainWindow::markModified() {
  // For a change the history does not show as an edit. Steps still open are closed before the flag
  // is set, so they keep their own place in the history.
  closeStep();
  changedOutside_ = true;
  updateEditActions();
  updateTitle();
}

void MainWindow::setCurrentFile(const QString& name) {
  // Made absolute, so that a later change of the working directory does not send Save elsewhere.
  // The empty name of a new project is kept apart, because QFileInfo does not define the absolute
  // path of an empty one.
  currentFile_ = name.isEmpty() ? QString() : QFileInfo(name).absoluteFilePath();
  // Makes the present state the saved one, so this method may be called only when the project
  // matches the file or is new.
  history_->markSaved();
  changedOutside_ = false;
  updateEditActions();
  updateTitle();
}

// "disc.rox - Cragwend Program", with "*" after the name while modified.
// The marker is written into the title rather than left to Qt's "[*]"
// placeholder: the client area rewrites the title while a child window is
// maximised and drops the placeholder, so the marker never showed.
void MainWindow::updateTitle() {
  const QString name = currentFile_.isEmpty() ? QStringLiteral("Untitled") : QFileInfo(currentFile_).fileName();
  const bool changed = modified();
  const QString title = name + (changed ? QStringLiteral("*") : QString()) + QStringLiteral(" - Cragwend Program");
  if (title != windowTitle()) setWindowTitle(title);
  // The first edit ends the idle state, and the start panel has to give way at once.
  if (startPanel_ && startPanel_->isVisible() && changed) updateStartPanel();
  if (isWindowModified() != changed) setWindowModified(changed);
}

QStringList MainWindow::recentFiles() const {
  return QSettings().value(kRecentKey).toStringList().mid(0, kRecentFiles);
}

void MainWindow::addRecentFile(const QString& name) {
  const QString path = QFileInfo(name).absoluteFilePath();
  QStringList files = recentFiles();
  // Removed before it is put in front, so a file appears once: with a, b, c in the list, opening b
  // gives b, a, c. The absolute path makes the same file match however it was named.
  files.removeAll(path);
  files.prepend(path);
  QSettings().setValue(kRecentKey, files.mid(0, kRecentFiles));
  fillRecentMenu();
}

void MainWindow::fillRecentMenu() {
  recentMenu_->clear();
  const QStringList files = recentFiles();
  for (int i = 0; i < files.size(); ++i) {
    const QString path = files[i];
    // The path is copied into the lambda, because the list is local and the menu may be refilled
    // before the choice. Choosing a file asks about unsaved changes just as Open does.
    QAction* a = recentMenu_->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(path).fileName()), this,
                                        [this, path] {
                                          if (!guard_.active() && maybeSave()) openFile(path);
                                        });
    a->setObjectName(QStringLiteral("mnurecent_%1").arg(i + 1));
    a->setToolTip(path);
    // The caption has only the file name; the full path in the status bar tells two files of the
    // same name apart.
    a->setStatusTip(path);
  }
  recentMenu_->setEnabled(!files.isEmpty());
}

void MainWindow::printWindow() {
  if (guard_.active()) return;
  QMdiSubWindow* front = mdi_->activeSubWindow();
  QString error;
  // An active window that is hidden counts as none, and null is passed on in its place. On false
  // the text in error is shown.
  if (!printing_->printPicture(front && front->isVisible() ? front->widget() : nullptr, error))
    host_.message(error.toStdString());
}

void MainWindow::printReport() {
  if (guard_.active()) return;
  QString error;
  if (!printing_->printReport(design_->lastReport(), error)) host_.message(error.toStdString());
}

void MainWindow::importProfile() {
  if (guard_.active()) return;
  const QString name = QFileDialog::getOpenFileName(this, QStringLiteral("Import profile"), QString(),
                                                    QStringLiteral("Profiles (*.csv *.txt *.dxf);;All files (*)"));
  if (name.isEmpty()) return;
  QString layer;
  if (name.endsWith(QStringLiteral(".dxf"), Qt::CaseInsensitive)) {
    bool ok = false;
    layer = QInputDialog::getText(this, QStringLiteral("Import profile"),
                                  QStringLiteral("Layer of the profile's polyline (empty: the drawing's first polyline):"),
                                  QLineEdit::Normal, QString(), &ok);
    // ok tells Cancel from an empty answer, which is valid and stands for the drawing's first
    // polyline.
    if (!ok) return;
  }
  importProfileFile(name, layer.trimmed());
}

bool MainWindow::importProfileFile(const QString& name, const QString& layer) {
  if (guard_.active()) return false;
  // A large drawing takes seconds to read: off the window thread, with Cancel.
  struct Read {
    ProfileImport im;
    std::string error;
    bool ok = false;
  };
  // Held jointly with the background work, so the result still has a place to go if the user
  // cancels and this method returns while the file is being read.
  auto read = std::make_shared<Read>();
  const std::string path = localPath(name), chosen = layer.toStdString();
  if (!runInBackground(this, QStringLiteral("Reading %1...").arg(QFileInfo(name).fileName()),
                       [read, path, chosen] { read->ok = cragwend::importProfile(path, chosen, read->im, read->error); }))
    return false;
  if (!read->ok) {
    // The reader's own reason is shown where it gave one, else a general text, so the message is
    // not blank.
    cragwend::show(host_, Verdict::refuse(read->error.empty() ? "The profile could not be read" : read->error));
    return false;
  }
  const ProfileImport& im = read->im;
  // The picture and the figures, before anything is written.
  const QString summary = QString::fromStdString(profileImportSummary(im) + profileImportRegionsText(project_, im));
  ImportPreviewDialog preview(im, summary, this);
  if (preview.exec() != QDialog::Accepted) return false;
  // The project changes from here on, after the user has accepted. The points go in first, then
  // the materials, and the closing command opens the slope editor and refreshes every view.
  applyProfileImport(project_, im);
  calibration_->fillImportedMaterials(im);
  runCommand(ToolbarCommand::SlopeDetails);
  return true;
}

// Every child window is destroyed and created again, hidden, in the window
// order; the project's own part of a new project runs between the two.
void MainWindow::newProject() {
  if (guard_.active() || !maybeSave()) return;
  for (Window w : allWindows()) destroyWindow(w);
  design_->destroyWindows();
  calibration_->destroyWindows();
  if (sourcesFrame_) delete sourcesFrame_.data();
  cragwend::newProject(project_);
  for (Window w : allWindows()) ensureWindow(w);
  // After both the project's reset and the new windows, so that Undo cannot reach back into the
  // former project or into what the windows wrote while being created.
  history_->reset();
  changedOutside_ = false;
  started_ = true;
  setCurrentFile({});
  updateStartPanel();
  syncTooltips();
}

void MainWindow::showSources() {
  if (guard_.active()) return;
  // The sources editor is kept outside windows_ with a frame pointer of its own and is built on
  // first use. Whatever goes over all windows has to treat it separately, as openFile() and
  // newProject() do.
  if (!sourcesFrame_) {
    auto* w = new frmsources(*this);
    sourcesFrame_ = mdi_->addSubWindow(w);
    // Closing only hides it, as every child window of the program.
    sourcesFrame_->setAttribute(Qt::WA_DeleteOnClose, false);
    sourcesFrame_->setObjectName(QStringLiteral("frmsources_frame"));
    sourcesFrame_->installEventFilter(this);
    connect(w, &frmsources::closed, this, [this] {
      if (sourcesFrame_) sourcesFrame_->hide();
    });
    // A confirmed edit becomes a history step at once, without waiting for the timer.
    connect(w, &frmsources::confirmed, this, &MainWindow::closeStep);
  }
  auto* w = static_cast<frmsources*>(sourcesFrame_->widget());
  // Rows being edited stay when the window is brought up again.
  if (!w->edited()) w->refreshView();
  w->show();
  sourcesFrame_->showMaximized();
  mdi_->setActiveSubWindow(sourcesFrame_);
}

frmsources* MainWindow::sources() const {
  // Null until showSources() has built the editor, and again after a new project. The cast holds
  // because showSources() puts an frmsources into the frame.
  return sourcesFrame_ ? static_cast<frmsources*>(sourcesFrame_->widget()) : nullptr;
}

void MainWindow::exitProgram() {
  // close() goes through closeEvent() and returns false when that refuses, during a run or when
  // the user cancels the save question. quit() then ends the program even if another window is
  // still open.
  if (close()) QCoreApplication::quit();
}

void MainWindow::showGuide(const QString& section) {
  // The dialog is built once and found again by its object name; its Close button only hides it,
  // so size and position last while the program runs.
  auto* dialog = findChild<QDialog*>(QStringLiteral("frmguide"));
  QTextBrowser* text = nullptr;
  if (!dialog) {
    dialog = new QDialog(this);
    dialog->setObjectName(QStringLiteral("frmguide"));
    dialog->setWindowTitle(QStringLiteral("Cragwend User Guide"));
    auto* layout = new QVBoxLayout(dialog);
    text = new QTextBrowser(dialog);
    text->setObjectName(QStringLiteral("guidetext"));
    text->setAccessibleName(QStringLiteral("User guide"));
    text->setOpenExternalLinks(true);
    layout->addWidget(text);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, dialog);
    connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::hide);
    layout->addWidget(buttons);
    dialog->resize(820, 640);
  } else {
    text = dialog->findChild<QTextBrowser*>(QStringLiteral("guidetext"));
  }
  QUrl url = QUrl::fromLocalFile(guideFolder() + QStringLiteral("/user-guide.html"));
  if (!section.isEmpty()) url.setFragment(section);
  text->setSource(url);
  if (!section.isEmpty()) text->scrollToAnchor(section);
  dialog->show();
  dialog->raise();
  dialog->activateWindow();
}

void MainWindow::showAbout() {
  QMessageBox box(QMessageBox::Information, QStringLiteral("About Cragwend"),
                  QStringLiteral("<b>Cragwend %1</b>").arg(QStringLiteral(CRAGWEND_VERSION)), QMessageBox::Ok, this);
  box.setObjectName(QStringLiteral("aboutbox"));
  box.setInformativeText(
      QStringLiteral("Rockfall simulation on a two-dimensional slope profile.\n\n"
                     "Licence: GPL-3.0-or-later\nBuilt with Qt %1, running on Qt %2")
          .arg(QStringLiteral(QT_VERSION_STR), QString::fromLatin1(qVersion())));
  box.exec();
}

void MainWindow::closeEvent(QCloseEvent* e) {
  // Closing during a run is put off in two steps: the stop is requested here, and runGuarded()
  // calls exitProgram() when the work has returned. That comes back to this method with the guard
  // off and asks about unsaved changes then.
  if (guard_.active()) {
    // The run ends after its current rock; the program closes then.
    closeAfterRun_ = true;
    host_.requestStop(true);
    e->ignore();
    return;
  }
  if (!maybeSave()) {
    e->ignore();
    return;
  }
  // Windows outside the client area do not vanish with its frames, so they are hidden here and
  // none is left on the screen.
  for (const Slot& s : windows_)
    if (s.window && !s.frame) s.window->hide();
  e->accept();
}

// ---- runs -----------------------------------------------------------------------

void MainWindow::runGuarded(const std::function<void()>& work) {
  // A second run inside the first is refused without a message, and work is then not called.
  if (guard_.active()) return;
  guard_.begin();
  // Clears a stop left from before, which would otherwise end this run as it begins.
  host_.requestStop(false);
  host_.setInputDuringRun(true);
  design_->runStarted();
  try {
    work();
  } catch (const std::bad_alloc&) {
    host_.message("There is not enough memory for this run");
  }
  host_.setInputDuringRun(false);
  // The guard has to end before runEnded() and exitProgram(): the methods that open, save or close
  // return early while it is active.
  guard_.end();
  host_.requestStop(false);
  // After the guard: what the run ended with may open a window.
  design_->runEnded();
  if (closeAfterRun_) {
    // Cleared before leaving, because the user may still cancel at the save question; the end of
    // the next run must not close the program then.
    closeAfterRun_ = false;
    exitProgram();
  }
}

void MainWindow::letThroughDuringRun(QWidget* w) { guard_.letThrough(w); }

void MainWindow::runDropped() { design_->runDropped(); }
void MainWindow::setAnimationPace(double rocksPerSecond) { host_.setPace(rocksPerSecond); }

void MainWindow::holdHistory(bool hold) {
  history_->hold(hold);
  // Letting go closes a step at once, so the changes made during the hold do not wait for the next
  // event.
  if (!hold) closeStep();
}

void MainWindow::requestStop() {
  // A request outside a run is ignored and does not linger as a stop for later.
  if (guard_.active()) host_.requestStop(true);
}

void MainWindow::repaintDuringRun() {
  // Only the run window's plots and messages are redrawn, not every view, because the host calls
  // this while the run is going on. window() does not create anything, so before Form1 exists the
  // call does nothing.
  if (auto* form1 = qobject_cast<Form1*>(window(Window::Form1))) {
    form1->refreshPlots();
    form1->refreshMessages();
  }
}

}  // namespace cragwend::gui
