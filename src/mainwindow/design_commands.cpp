// SPDX-License-Identifier: GPL-3.0-or-later
// Design output commands; see design_commands.h.
#include "mainwindow/design_commands.h"

#include <QAction>
#include <QBoxLayout>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProgressDialog>
#include <QSettings>
#include <QUrl>

#include "base/file_io.h"
#include "base/sha256.h"
#include "files/project_files.h"
#include "files/project_writer.h"
#include "gui/picture_button.h"
#include "gui/qt_host.h"
#include "mainwindow/design_pictures.h"
#include "mainwindow/file_dialogs.h"
#include "mainwindow/main_window.h"
#include "model/project.h"
#include "results/results_export.h"
#include "results/run_record.h"
#include "results/windows/frmdesignvalues.h"
#include "results/windows/frmenvelopes.h"
#include "results/windows/frmtimestepcheck.h"
#include "results/windows/frmpopulations.h"
#include "run/random_seed.h"
#include "run/toolbar_table.h"

namespace cragwend::gui {

namespace {

const QString kShowRunMessagesKey = QStringLiteral("showRunMessages");

// These four share one signature, so show() can take any of them as a function pointer and create
// the window when it is first needed.
DesignWindow* newDesignValues(MainWindow& m) { return new frmdesignvalues(m); }
DesignWindow* newEnvelopes(MainWindow& m) { return new frmenvelopes(m); }
DesignWindow* newTimestepCheck(MainWindow& m) { return new frmtimestepcheck(m); }
DesignWindow* newPopulations(MainWindow& m) { return new frmpopulations(m); }

// Gives null when the frame was not yet created or has been deleted, and also when it holds a
// window of another class.
template <class W>
W* windowIn(const QPointer<QMdiSubWindow>& frame) {
  return frame ? qobject_cast<W*>(frame->widget()) : nullptr;
}

}  // namespace

DesignCommands::DesignCommands(MainWindow& main, QtHost& host)
    : QObject(&main), main_(main), host_(host), openUrl_([](const QUrl& u) { return QDesktopServices::openUrl(u); }) {}

// Opening the report stays disabled until exportResults() has written one and set lastReport_.
void DesignCommands::addFileActions(QMenu* file) {
  export_ = file->addAction(QStringLiteral("&Export results..."), this, &DesignCommands::exportResults);
  export_->setObjectName(QStringLiteral("mnuexportresults"));
  openReport_ = file->addAction(QStringLiteral("Open the exported &report"), this, [this] {
    // Returns when there is no report or when the browser was started; the message is reached just
    // when opening failed.
    if (lastReport_.isEmpty() || openUrl_(QUrl::fromLocalFile(lastReport_))) return;
    host_.message("No browser could be started to show the report. It is " + lastReport_.toStdString() +
                  ": open it in a browser by hand.");
  });
  openReport_->setObjectName(QStringLiteral("mnuopenreport"));
  openReport_->setEnabled(false);
}

void DesignCommands::addOptionsActions(QMenu* options) {
  showRunMessages_ = options->addAction(QStringLiteral("Show &run messages"));
  showRunMessages_->setObjectName(QStringLiteral("mnurunmessages"));
  showRunMessages_->setCheckable(true);
  // A choice of the user, not of the project: kept between sessions.
  host_.setShowRunMessages(QSettings().value(kShowRunMessagesKey, true).toBool());
  // The tick is set before the signal is connected, so restoring the stored choice neither writes
  // the settings again nor refreshes the views.
  showRunMessages_->setChecked(host_.showRunMessages());
  connect(showRunMessages_, &QAction::toggled, this, [this](bool on) {
    host_.setShowRunMessages(on);
    QSettings().setValue(kShowRunMessagesKey, on);
    main_.refreshViews();
  });
}

// The first group of items goes through the main window's runCommand(), the same commands its
// toolbar table names. The items after the separator open the windows this class keeps.
void DesignCommands::addResultsMenu(QMenuBar* bar) {
  QMenu* results = bar->addMenu(QStringLiteral("&Results"));
  results->setObjectName(QStringLiteral("mnuresults"));
  const std::pair<const char*, ToolbarCommand> commands[] = {
      {"Analysis Point &Summary", ToolbarCommand::Summary},
      {"&Histograms", ToolbarCommand::Histograms},
      {"Run &out", ToolbarCommand::Runout},
      {"Ma&ximum Zone of Influence", ToolbarCommand::MaxZone},
      {"Mi&nimum Zone of Influence", ToolbarCommand::MinZone},
  };
  for (const auto& [caption, command] : commands) {
    // Each lambda holds its own copy of the command, since the table is local and gone by the time
    // an item is chosen.
    const ToolbarCommand c = command;
    results->addAction(QString::fromLatin1(caption), this, [this, c] { main_.runCommand(c); });
  }
  results->addSeparator();
  results->addAction(QStringLiteral("&Design values"), this, &DesignCommands::showDesignValues)
      ->setObjectName(QStringLiteral("mnudesignvalues"));
  results->addAction(QStringLiteral("&Envelopes"), this, &DesignCommands::showEnvelopes)
      ->setObjectName(QStringLiteral("mnuenvelopes"));
  results->addAction(QStringLiteral("&Time-step check"), this, &DesignCommands::showTimestepCheck)
      ->setObjectName(QStringLiteral("mnutimestepcheck"));
  results->addAction(QStringLiteral("By source and rock &type"), this, &DesignCommands::showPopulations)
      ->setObjectName(QStringLiteral("mnupopulations"));
}

// The command is a pointer to a member function, called on this object when the button is
// released. The tip text also serves as the accessible name, as the button shows a picture without
// words.
PictureButton* DesignCommands::toolbarButton(const char* normal, const char* pressed, const QByteArray& picture,
                                             const char* tip, int side, QWidget* strip,
                                             void (DesignCommands::*command)()) {
  auto* b = new PictureButton(QString::fromLatin1(normal), QString::fromLatin1(pressed), svgPicture(picture), side,
                              strip);
  b->setAccessibleName(QString::fromLatin1(tip));
  // The tooltip strip belongs to the sixteen buttons; these two use the
  // platform's tooltip and clear the strip's when the pointer reaches them.
  b->setToolTip(QString::fromLatin1(tip));
  connect(b, &PictureButton::hovered, this, [this] { main_.hideTooltip(); });
  connect(b, &PictureButton::released, this, [this, command] { (this->*command)(); });
  return b;
}

void DesignCommands::addToolbarButtons(QBoxLayout* row, QWidget* strip, int gap, int side) {
  designButton_ = toolbarButton("Image51", "Image52", designValuesPicture(), "Design values", side, strip,
                                &DesignCommands::showDesignValues);
  envelopesButton_ = toolbarButton("Image53", "Image54", envelopesPicture(), "Envelopes", side, strip,
                                   &DesignCommands::showEnvelopes);
  row->addSpacing(gap);
  row->addWidget(designButton_);
  row->addWidget(envelopesButton_);
}

// Shared by the result windows. The frame comes by reference, so the one created here lands in the
// caller's member and is found again at the next call. During a run nothing is opened.
void DesignCommands::show(QPointer<QMdiSubWindow>& frame, DesignWindow* (*create)(MainWindow&)) {
  if (main_.running()) return;
  if (!frame) {
    // The frame's name is derived from the window's own object name, so create() has to return a
    // window that is already named.
    DesignWindow* w = create(main_);
    frame = main_.clientArea()->addSubWindow(w);
    // Closing only hides it, as every child window of the program.
    frame->setAttribute(Qt::WA_DeleteOnClose, false);
    frame->setObjectName(w->objectName() + QStringLiteral("_frame"));
    frame->installEventFilter(&main_);
  }
  auto* w = static_cast<DesignWindow*>(frame->widget());
  // refreshViews() skips hidden windows, so one shown again may hold old results; it is refreshed
  // before it appears.
  w->refreshView();
  w->show();
  frame->showMaximized();
  main_.clientArea()->setActiveSubWindow(frame);
}

void DesignCommands::showDesignValues() { show(designFrame_, &newDesignValues); }
void DesignCommands::showEnvelopes() { show(envelopesFrame_, &newEnvelopes); }
void DesignCommands::showTimestepCheck() { show(checkFrame_, &newTimestepCheck); }
void DesignCommands::showPopulations() { show(populationsFrame_, &newPopulations); }

// Checks that there is something to export, asks for the folder, writes the files with a record of
// the run beside them, and remembers the report for the File menu. An empty folder name ends it
// without a message.
void DesignCommands::exportResults() {
  if (main_.running()) return;
  Project& p = main_.project();
  if (p.results.rocks() == 0) {
    host_.message("There are no results to export: drop the rocks in the run window first.");
    return;
  }
  const ExportChoice choice = main_.fileDialogs()->exportChoice(&main_);
  const QString folder = choice.folder;
  if (folder.isEmpty()) return;
  // The files are written one at a time with a progress dialog (shown when
  // the export takes more than half a second) whose Cancel stops it before
  // the next file.
  QProgressDialog progress(QStringLiteral("Writing the results files..."), QStringLiteral("Cancel"), 0, 1, &main_);
  progress.setObjectName(QStringLiteral("dlgexportprogress"));
  progress.setWindowTitle(QStringLiteral("Export results"));
  progress.setWindowModality(Qt::WindowModal);
  progress.setMinimumDuration(500);
  // With these two on, the dialog would reset and hide itself as soon as the value reached the
  // maximum; here it stays until close() below.
  progress.setAutoClose(false);
  progress.setAutoReset(false);
  ExportOptions options;
  options.trajectories = choice.trajectories;
  RunRecord record;
  record.version = programVersion();
  record.rocksAsked = p.run.settings.nit;
  record.rocksDropped = p.design.endModes.rocks;
  // lastRun_ is set by runDropped(). Without it the record carries the seed the project gives now,
  // and the project file, fingerprint, edits and times keep their defaults.
  if (lastRun_) {
    record.seed = lastRun_->seed;
    record.project = lastRun_->project;
    record.projectSha256 = lastRun_->projectSha256;
    record.edits = lastRun_->edits;
    record.startTime = lastRun_->startTime;
    record.wallSeconds = lastRun_->wallSeconds;
  } else {
    record.seed = randomSeed(p);
  }
  options.record = record;
  // Called by the writer as it goes along; returning false asks it to stop. It captures the dialog
  // by reference, which holds because the writing ends before this method returns.
  options.progress = [&progress](int done, int total, const std::string& name) {
    // The maximum comes first: the dialog starts with the range 0 to 1, and a value such as 3 of
    // 12 would lie outside it.
    progress.setMaximum(total);
    progress.setValue(done);
    if (!name.empty()) progress.setLabelText(QStringLiteral("Writing %1...").arg(QString::fromStdString(name)));
    // Lets a click on Cancel arrive while the writing keeps this thread busy; without it
    // wasCanceled() could miss the click.
    QCoreApplication::processEvents();
    return !progress.wasCanceled();
  };
  std::string error;
  // encodeName() turns the folder into the byte form the file system uses, which the writer takes
  // as a std::string.
  const bool written = writeResultsFiles(p, QFile::encodeName(folder).toStdString(), options, error);
  progress.close();
  // After a failure lastReport_ is left alone, so the menu item goes on opening the report of an
  // earlier export, if there was one.
  if (!written) {
    host_.message(error);
    return;
  }
  lastReport_ = QDir(folder).filePath(QStringLiteral("report.html"));
  openReport_->setEnabled(true);
  host_.message("The results of the last run were written to " + folder.toStdString() +
                    ". File > Open the exported report shows report.html in the browser.",
                {}, true);
}

// Notes the seed, the start time and the state of the project before the run. The notes go into
// thisRun_; lastRun_ still describes the earlier run, whose results may yet be exported.
void DesignCommands::runStarted() {
  LastRun r;
  r.startTime = utcNowText();
  r.seed = randomSeed(main_.project());
  // The project the run came from: its file and the file's fingerprint,
  // and, when the project was changed since it was opened or saved, a
  // word that the run was not made on the file as it stands.
  if (!main_.currentFile().isEmpty()) {
    r.project = QFile::encodeName(main_.currentFile()).toStdString();
    std::string bytes, reason;
    // A file that cannot be read leaves the fingerprint empty.
    if (readWholeFile(r.project, kMaxProjectFileBytes, bytes, reason)) r.projectSha256 = sha256Hex(bytes);
    std::string now;
    // The project is written out as text in memory and compared with the file byte for byte, so
    // any difference in the text counts as an edit, as does a failure to write it.
    if (!writeProjectText(main_.project(), now, reason) || now != bytes)
      r.edits.push_back("changed in the program since the file was opened or saved");
  }
  thisRun_ = r;
  // Started last, so the reading and comparing above are not counted in the run's time.
  runClock_.start();
}

// Completes thisRun_ with the elapsed time and opens a new time-step comparison. For an export to
// carry the time, this has to come before runDropped(), which copies the notes as they are.
void DesignCommands::runEnded() {
  // The clock counts nanoseconds: 2,500,000,000 of them become 2.5 seconds.
  if (thisRun_ && runClock_.isValid()) thisRun_->wallSeconds = static_cast<double>(runClock_.nsecsElapsed()) / 1e9;
  // The engineer asked for the check: its comparison is shown once made.
  const TimestepCheck& check = main_.project().design.timestepCheck;
  // The serial tells one check from the next. It is remembered once shown, so a later run without
  // a new check does not bring the same comparison up again.
  if (check.available && check.serial != checkShown_) {
    checkShown_ = check.serial;
    showTimestepCheck();
  }
}

// Makes this run's notes the ones exportResults() uses. A run for which this is not called leaves
// the earlier notes in place.
void DesignCommands::runDropped() {
  if (thisRun_) lastRun_ = thisRun_;
}

// Loops over pointers to the members, so that the members themselves are cleared and show() builds
// new windows afterwards. Deleting a frame takes the window inside it along.
void DesignCommands::destroyWindows() {
  for (QPointer<QMdiSubWindow>* f : {&designFrame_, &envelopesFrame_, &checkFrame_, &populationsFrame_}) {
    if (*f) delete f->data();
    *f = nullptr;
  }
}

// Hidden windows are left out to save the work; show() refreshes them when they are opened again.
void DesignCommands::refreshViews() {
  for (const QPointer<QMdiSubWindow>& f : {designFrame_, envelopesFrame_, checkFrame_, populationsFrame_})
    if (f && f->isVisible()) static_cast<DesignWindow*>(f->widget())->refreshView();
}

frmdesignvalues* DesignCommands::designValues() const { return windowIn<frmdesignvalues>(designFrame_); }
frmenvelopes* DesignCommands::envelopes() const { return windowIn<frmenvelopes>(envelopesFrame_); }
frmtimestepcheck* DesignCommands::timestepCheck() const { return windowIn<frmtimestepcheck>(checkFrame_); }
frmpopulations* DesignCommands::populations() const { return windowIn<frmpopulations>(populationsFrame_); }

// Both the frame and the window inside it must be visible, since closing hides a window without
// deleting it. Null, or a window that is in none of these frames, gives false.
bool DesignCommands::isShown(const DesignWindow* w) const {
  if (!w) return false;
  for (const QPointer<QMdiSubWindow>& f : {designFrame_, envelopesFrame_, checkFrame_, populationsFrame_})
    if (f && f->widget() == w) return f->isVisible() && w->isVisible();
  return false;
}

}  // namespace cragwend::gui
