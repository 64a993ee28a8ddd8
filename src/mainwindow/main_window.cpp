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
#include <QVBoxLayout>
#include <new>

#include "editors/windows/editor_windows.h"
#include "editors/windows/frmadvanced.h"
#include "files/new_project.h"
#include "files/profile_import.h"
#include "files/project_files.h"
#include "gui/child_window.h"
#include "gui/picture_button.h"
#include "gui/qt_host.h"
#include "gui/tooltip_strip.h"
#include "mainwindow/design_commands.h"
#include "mainwindow/file_dialogs.h"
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

std::string localPath(const QString& name) { return QFile::encodeName(name).toStdString(); }

}  // namespace

MainWindow::MainWindow(Project& p, QtHost& host, QWidget* parent)
    : QMainWindow(parent), project_(p), host_(host) {
  setObjectName(QStringLiteral("mdicragwend"));
  setWindowTitle(QStringLiteral("Cragwend Program"));
  project_.setHost(&host_);
  host_.setDialogParent(this);
  host_.setRepaint([this] { repaintDuringRun(); });
  platformDialogs_ = std::make_unique<PlatformFileDialogs>();
  dialogs_ = platformDialogs_.get();
  design_ = new DesignCommands(*this, host_);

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
  mdi_->viewport()->setMouseTracking(true);
  mdi_->viewport()->installEventFilter(this);
  mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  layout->addWidget(mdi_, 1);
  setCentralWidget(central);
  load();
}

MainWindow::~MainWindow() {
  // Windows go before the host and the project they refer to.
  for (Window w : allWindows()) destroyWindow(w);
  design_->destroyWindows();
  host_.setRepaint({});
}

Host& MainWindow::host() { return host_; }

void MainWindow::buildMenus() {
  QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
  file->setObjectName(QStringLiteral("mnufile"));
  QAction* open = file->addAction(QStringLiteral("&Open"), this, &MainWindow::openProject);
  open->setObjectName(QStringLiteral("mnuopen"));
  QAction* saveAs = file->addAction(QStringLiteral("Save &As"), this, &MainWindow::saveProject);
  saveAs->setObjectName(QStringLiteral("mnusaveas"));
  QAction* importProfile = file->addAction(QStringLiteral("&Import profile..."), this, &MainWindow::importProfile);
  importProfile->setObjectName(QStringLiteral("mnuimportprofile"));
  design_->addFileActions(file);
  file->addSeparator();
  QAction* exit = file->addAction(QStringLiteral("&Exit"), this, &MainWindow::exitProgram);
  exit->setObjectName(QStringLiteral("mnuexit"));

  QMenu* options = menuBar()->addMenu(QStringLiteral("&Options"));
  options->setObjectName(QStringLiteral("mnuoptions"));
  QAction* advanced = options->addAction(QStringLiteral("&Advanced"), this, [this] { showWindow(Window::frmadvanced); });
  advanced->setObjectName(QStringLiteral("mnuadvanced"));
  mnutooltips_ = options->addAction(QStringLiteral("&Show Tooltips"), this, &MainWindow::toggleTooltips);
  mnutooltips_->setObjectName(QStringLiteral("mnutooltips"));
  mnutooltips_->setCheckable(true);
  mnutooltips_->setChecked(true);
  design_->addOptionsActions(options);
  design_->addResultsMenu(menuBar());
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
    runCreationStep(project_, w);
    ensureWindow(w);
  }
}

// ---- windows ------------------------------------------------------------------

ChildWindow* MainWindow::window(Window w) const { return slot(w).window; }

bool MainWindow::isShown(Window w) const {
  const Slot& s = slot(w);
  if (!s.window) return false;
  return s.frame ? s.frame->isVisible() && s.window->isVisible() : s.window->isVisible();
}

PictureButton* MainWindow::toolbarButton(int index) const {
  if (index < 1 || index > kToolbarButtons) return nullptr;
  return buttons_[static_cast<size_t>(index - 1)];
}

ChildWindow* MainWindow::createWindow(Window w, QWidget* parent) {
  if (ChildWindow* cw = createEditorWindow(*this, w, parent)) return cw;
  if (ChildWindow* cw = createResultsWindow(*this, w, parent)) return cw;
  switch (w) {
    case Window::Form1: {
      auto* form1 = new Form1(*this, parent);
      host_.setProgressBar(form1->progress());
      return form1;
    }
    case Window::frmmissingdata: return new frmmissingdata(*this, parent);
    case Window::frmadvanced: return new frmadvanced(*this, parent);
    default: return new PlaceholderWindow(*this, w, parent);
  }
}

ChildWindow* MainWindow::ensureWindow(Window w) {
  Slot& s = slot(w);
  if (s.window) return s.window;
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
  if (s.frame) delete s.frame.data();
  else if (s.window) delete s.window.data();
  s = Slot{};
}

void MainWindow::showWindow(Window w) {
  ChildWindow* cw = ensureWindow(w);
  cw->refreshView();
  Slot& s = slot(w);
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
  cw->show();
  s.frame->showMaximized();
  mdi_->setActiveSubWindow(s.frame);
}

void MainWindow::hideWindow(Window w) {
  Slot& s = slot(w);
  if (s.frame) s.frame->hide();
  else if (s.window) s.window->hide();
}

void MainWindow::refreshViews() {
  for (const Slot& s : windows_)
    if (s.window) s.window->refreshView();
  design_->refreshViews();
}

// ---- tooltips -------------------------------------------------------------------

void MainWindow::hideTooltip() {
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
    const int tool = shape.under - kFirstShapeTool;
    if (shape.visible && tool >= 0 && tool < 5)
      toolStrip_->showTip(QString::fromStdString(shape.text), tools_[static_cast<size_t>(tool)]);
    else
      toolStrip_->hideTip();
  }
  if (mnutooltips_->isChecked() != tooltips_.showTooltips()) mnutooltips_->setChecked(tooltips_.showTooltips());
}

bool MainWindow::eventFilter(QObject* watched, QEvent* e) {
  if (watched == mdi_->viewport() && e->type() == QEvent::MouseMove) {
    hideTooltip();
  } else if (e->type() == QEvent::Close) {
    if (auto* frame = qobject_cast<QMdiSubWindow*>(watched)) {
      frame->hide();
      e->ignore();
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, e);
}

// ---- commands -------------------------------------------------------------------

void MainWindow::runCommand(ToolbarCommand c) {
  if (guard_.active()) return;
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

void MainWindow::setFileDialogs(FileDialogs* dialogs) { dialogs_ = dialogs ? dialogs : platformDialogs_.get(); }

void MainWindow::openProject() {
  if (guard_.active()) return;
  const QString name = dialogs_->openFileName(this);
  if (name.isEmpty()) return;
  const Verdict v = cragwend::openProject(project_, localPath(name));
  if (v.done) {
    for (Window w : allWindows()) hideWindow(w);
  }
  refreshViews();
  // "File Opened", or why the file was refused (and nothing changed).
  cragwend::show(host_, v);
}

void MainWindow::saveProject() {
  if (guard_.active()) return;
  const QString name = dialogs_->saveFileName(this);
  if (name.isEmpty()) return;
  cragwend::show(host_, cragwend::saveProject(project_, localPath(name)));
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
    if (!ok) return;
  }
  ProfileImport im;
  std::string error;
  if (!cragwend::importProfile(localPath(name), layer.trimmed().toStdString(), im, error)) {
    cragwend::show(host_, Verdict::refuse(error));
    return;
  }
  const QString question = QString::fromStdString(profileImportSummary(im)) +
                           QStringLiteral("\nWrite these points into the slope co-ordinates? They replace every row.");
  if (QMessageBox::question(this, QStringLiteral("Import profile"), question) != QMessageBox::Yes) return;
  applyProfileImport(project_, im);
  runCommand(ToolbarCommand::SlopeDetails);
}

// Every child window is destroyed and created again, hidden, in the window
// order; the project's own part of a new project runs between the two.
void MainWindow::newProject() {
  if (guard_.active()) return;
  for (Window w : allWindows()) destroyWindow(w);
  design_->destroyWindows();
  cragwend::newProject(project_);
  for (Window w : allWindows()) ensureWindow(w);
  syncTooltips();
}

void MainWindow::exitProgram() {
  close();
  QCoreApplication::quit();
}

void MainWindow::closeEvent(QCloseEvent* e) {
  if (guard_.active()) {
    // The run ends after its current rock; the program closes then.
    closeAfterRun_ = true;
    host_.requestStop(true);
    e->ignore();
    return;
  }
  for (const Slot& s : windows_)
    if (s.window && !s.frame) s.window->hide();
  e->accept();
}

// ---- runs -----------------------------------------------------------------------

void MainWindow::runGuarded(const std::function<void()>& work) {
  if (guard_.active()) return;
  guard_.begin();
  host_.requestStop(false);
  host_.setInputDuringRun(true);
  try {
    work();
  } catch (const std::bad_alloc&) {
    host_.message("There is not enough memory for this run");
  }
  host_.setInputDuringRun(false);
  guard_.end();
  host_.requestStop(false);
  design_->runEnded();
  if (closeAfterRun_) {
    closeAfterRun_ = false;
    exitProgram();
  }
}

void MainWindow::letThroughDuringRun(QWidget* w) { guard_.letThrough(w); }

void MainWindow::requestStop() {
  if (guard_.active()) host_.requestStop(true);
}

void MainWindow::repaintDuringRun() {
  if (auto* form1 = qobject_cast<Form1*>(window(Window::Form1))) form1->refreshPlots();
}

}  // namespace cragwend::gui
