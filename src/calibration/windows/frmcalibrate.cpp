// SPDX-License-Identifier: GPL-3.0-or-later
// The Calibrate window; see frmcalibrate.h.
#include "calibration/windows/frmcalibrate.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QPainter>
#include <QSvgRenderer>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "base/file_io.h"
#include "base/number_text.h"
#include "calibration/apply_candidate.h"
#include "calibration/calibrated_material.h"
#include "calibration/calibration_outputs.h"
#include "calibration/project_copy.h"
#include "files/project_files.h"
#include "gui/app_context.h"
#include "materials/material_paths.h"
#include "model/project.h"
#include "run/open_project.h"
#include "run/random_seed.h"

namespace cragwend::gui {

// The picture of the stop positions, scaled to the widget, its proportions kept.
class SvgView : public QWidget {
 public:
  // The renderer is both a member and a child of this widget. Members are destroyed before the
  // QWidget base, so it takes itself off the child list in time and is not deleted twice.
  explicit SvgView(QWidget* parent) : QWidget(parent), renderer_(this) {}
  // Replaces the picture. If the text is not valid SVG the renderer becomes invalid and paintEvent
  // leaves the widget white. update() only asks for a repaint, so the drawing happens later, from
  // the event loop.
  void load(const QByteArray& svg) {
    renderer_.load(svg);
    update();
  }
  bool empty() const { return !renderer_.isValid(); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (!renderer_.isValid()) return;
    QSizeF size = renderer_.defaultSize();
    // Fits the picture into the widget without distortion: one of 800 x 400 in a widget of 400 x
    // 400 becomes 400 x 200, drawn from the top left corner with white below it.
    size.scale(this->size(), Qt::KeepAspectRatio);
    renderer_.render(&painter, QRectF(QPointF(0, 0), size));
  }

 private:
  QSvgRenderer renderer_;
};

namespace {

QPushButton* makeButton(const QString& name, const QString& caption, QWidget* parent) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  // Without this, Qt would make the buttons of a dialog candidates for the Enter key, and Enter in
  // an edit field could press one of them.
  b->setAutoDefault(false);
  return b;
}

QLineEdit* makeEdit(const QString& name, QWidget* parent) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(name);
  return e;
}

QSpinBox* makeSpin(const QString& name, int lo, int hi, int value, QWidget* parent) {
  auto* s = new QSpinBox(parent);
  s->setObjectName(name);
  s->setRange(lo, hi);
  s->setValue(value);
  return s;
}

// The core functions take file names as byte strings; encodeName gives them in the encoding Qt
// itself uses for the file system. Text that is not a path, such as the material name, goes
// through toStdString (UTF-8) instead.
std::string localPath(const QString& name) { return QFile::encodeName(name).toStdString(); }

QString dText(double d) { return QString::fromStdString(numberText(d, 4, true)); }

// A read-only table cell. Just the editable flag is cleared: the item must stay selectable,
// because chosen() finds the candidate through the selected cells.
QTableWidgetItem* cell(const QString& text) {
  auto* item = new QTableWidgetItem(text);
  item->setFlags(item->flags() & ~Qt::ItemIsEditable);
  return item;
}

// A limit on the rows of the table alone; result_.candidates keeps the runs beyond it.
constexpr int kShownCandidates = 20;

}  // namespace

// Builds the widgets, then the layouts, then the connections, and puts the window into its idle
// state last. The object names identify the widgets from outside, for instance for findChild, so
// renaming one can break a lookup.
frmcalibrate::frmcalibrate(AppContext& ctx, QWidget* parent) : QWidget(parent), ctx_(ctx) {
  setObjectName(QStringLiteral("frmcalibrate"));
  setWindowTitle(QStringLiteral("Calibrate"));

  auto* inputs = new QGroupBox(QStringLiteral("What was observed, and what may vary"), this);
  profiles_ = new QListWidget(inputs);
  profiles_->setObjectName(QStringLiteral("lstprofiles"));
  profiles_->setMaximumHeight(90);
  // Row 0 stands for the open project throughout: setProjectFile relabels it, removeProfile
  // refuses to delete it, and start() reads project files from row 1 on.
  profiles_->addItem(QStringLiteral("The open project"));
  addProfile_ = makeButton(QStringLiteral("cmdaddprofile"), QStringLiteral("Add &profile..."), inputs);
  removeProfile_ = makeButton(QStringLiteral("cmdremoveprofile"), QStringLiteral("Remove profile"), inputs);
  auto* profileButtons = new QHBoxLayout;
  profileButtons->addWidget(addProfile_);
  profileButtons->addWidget(removeProfile_);
  profileButtons->addStretch(1);
  auto* profileBox = new QVBoxLayout;
  profileBox->addWidget(profiles_);
  profileBox->addLayout(profileButtons);

  observed_ = makeEdit(QStringLiteral("txtobserved"), inputs);
  space_ = makeEdit(QStringLiteral("txtspace"), inputs);
  output_ = makeEdit(QStringLiteral("txtoutput"), inputs);
  // Puts an edit field and its Browse button in one row. The lambda may capture by reference
  // because it is used within the constructor; the click handler outlives the constructor and so
  // holds the edit pointer and the filter by value. An empty filter makes browse() ask for a
  // folder.
  auto withBrowse = [&](QLineEdit* e, const QString& name, const QString& filter) {
    auto* row = new QHBoxLayout;
    row->addWidget(e, 1);
    QPushButton* b = makeButton(name, QStringLiteral("Browse..."), inputs);
    connect(b, &QPushButton::clicked, this, [this, e, filter] { browse(e, filter); });
    row->addWidget(b);
    return row;
  };
  rocks_ = makeSpin(QStringLiteral("txtrocks"), 1, 1000000, 500, inputs);
  budget_ = makeSpin(QStringLiteral("txtbudget"), 1, 1000000, 200, inputs);
  // hardware_concurrency may return 0 when the number is not known; the maximum turns that into 1,
  // the lowest value the box takes.
  threads_ = makeSpin(QStringLiteral("txtthreads"), 1, 1024, std::max(1, static_cast<int>(std::thread::hardware_concurrency())),
                      inputs);
  // A text field, since QSpinBox holds an int and a seed may use the full unsigned 64 bits.
  // start() checks what was typed.
  seed_ = makeEdit(QStringLiteral("txtseed"), inputs);
  seed_->setPlaceholderText(QStringLiteral("the project's Random seed"));

  auto* form = new QFormLayout(inputs);
  form->addRow(QStringLiteral("Profiles"), profileBox);
  form->addRow(QStringLiteral("Observations (OBS.csv)"), withBrowse(observed_, QStringLiteral("cmdobserved"),
                                                                    QStringLiteral("Observations (*.csv);;All files (*)")));
  form->addRow(QStringLiteral("Search space (SPACE.json)"), withBrowse(space_, QStringLiteral("cmdspace"),
                                                                       QStringLiteral("Search spaces (*.json);;All files (*)")));
  form->addRow(QStringLiteral("Rocks per candidate"), rocks_);
  form->addRow(QStringLiteral("Budget (runs)"), budget_);
  form->addRow(QStringLiteral("Seed"), seed_);
  form->addRow(QStringLiteral("Threads"), threads_);
  form->addRow(QStringLiteral("Results folder (optional)"), withBrowse(output_, QStringLiteral("cmdoutput"), QString()));

  start_ = makeButton(QStringLiteral("cmdcalibrate"), QStringLiteral("&Calibrate"), this);
  cancel_ = makeButton(QStringLiteral("cmdcancel"), QStringLiteral("Cancel"), this);
  QPushButton* close = makeButton(QStringLiteral("cmdclose"), QStringLiteral("Close"), this);
  bar_ = new QProgressBar(this);
  bar_->setObjectName(QStringLiteral("nitprogress"));
  // A range of 0 to 1 at value 0 shows an empty bar; 0 to 0 would show Qt's moving busy indicator.
  bar_->setRange(0, 1);
  bar_->setValue(0);
  status_ = new QLabel(this);
  status_->setObjectName(QStringLiteral("lblstatus"));
  status_->setWordWrap(true);
  status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  auto* runRow = new QHBoxLayout;
  runRow->addWidget(start_);
  runRow->addWidget(cancel_);
  runRow->addWidget(bar_, 1);
  runRow->addWidget(close);

  auto* rangesBox = new QGroupBox(QStringLiteral("What the observations pin down"), this);
  // The seven columns and their order must match the cells array in showResults().
  ranges_ = new QTableWidget(0, 7, rangesBox);
  ranges_->setObjectName(QStringLiteral("tblranges"));
  ranges_->setHorizontalHeaderLabels({QStringLiteral("Parameter"), QStringLiteral("Best"),
                                      QStringLiteral("Accepted from"), QStringLiteral("to"), QStringLiteral("Range"),
                                      QStringLiteral("Scan span"), QStringLiteral("Identified")});
  ranges_->setMaximumHeight(170);
  auto* rangesLayout = new QVBoxLayout(rangesBox);
  rangesLayout->addWidget(ranges_);
  tabs_ = new QTabWidget(this);
  tabs_->setObjectName(QStringLiteral("tabresults"));
  // Starts without columns, as their number depends on the parameters of the search space;
  // showResults() sets it.
  candidates_ = new QTableWidget(0, 0, tabs_);
  candidates_->setObjectName(QStringLiteral("tblcandidates"));
  candidates_->setSelectionBehavior(QAbstractItemView::SelectRows);
  candidates_->setSelectionMode(QAbstractItemView::SingleSelection);
  for (QTableWidget* t : {ranges_, candidates_}) {
    t->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    t->verticalHeader()->hide();
  }
  picture_ = new SvgView(tabs_);
  picture_->setObjectName(QStringLiteral("piccdf"));
  tabs_->addTab(picture_, QStringLiteral("Stop positions"));
  tabs_->addTab(candidates_, QStringLiteral("Best candidates"));

  apply_ = makeButton(QStringLiteral("cmdapply"), QStringLiteral("&Apply"), this);
  apply_->setToolTip(QStringLiteral("Put the chosen candidate (the best unless another is chosen) into the project"));
  saveMaterial_ = makeButton(QStringLiteral("cmdsavematerial"), QStringLiteral("Keep as &material..."), this);
  saveResults_ = makeButton(QStringLiteral("cmdsaveresults"), QStringLiteral("&Write results..."), this);
  auto* resultRow = new QHBoxLayout;
  resultRow->addWidget(apply_);
  resultRow->addWidget(saveMaterial_);
  resultRow->addWidget(saveResults_);
  resultRow->addStretch(1);

  auto* left = new QVBoxLayout;
  left->addWidget(inputs);
  left->addLayout(runRow);
  left->addWidget(status_);
  left->addStretch(1);
  auto* right = new QVBoxLayout;
  right->addWidget(rangesBox);
  right->addWidget(tabs_, 1);
  right->addLayout(resultRow);
  auto* top = new QHBoxLayout(this);
  top->addLayout(left, 2);
  top->addLayout(right, 3);

  connect(start_, &QPushButton::clicked, this, &frmcalibrate::start);
  connect(cancel_, &QPushButton::clicked, this, &frmcalibrate::cancel);
  // The local variable close hides QWidget::close here, hence the explicit this->. Closing this
  // way also goes through closeEvent.
  connect(close, &QPushButton::clicked, this, [this] { this->close(); });
  connect(apply_, &QPushButton::clicked, this, &frmcalibrate::apply);
  connect(saveMaterial_, &QPushButton::clicked, this, &frmcalibrate::saveMaterial);
  connect(saveResults_, &QPushButton::clicked, this, &frmcalibrate::saveResults);
  connect(addProfile_, &QPushButton::clicked, this, &frmcalibrate::addProfile);
  connect(removeProfile_, &QPushButton::clicked, this, &frmcalibrate::removeProfile);
  // Must come after all the widgets are made, as it goes through their pointers.
  setRunning(false);
}

// Asks the worker to stop and waits for it. The join has to come first: the worker uses this
// window and the calibration it owns, and destroying a joinable std::thread ends the program. The
// wait lasts until the calibration next asks its callback whether to go on and then returns.
frmcalibrate::~frmcalibrate() {
  stop_ = true;
  if (worker_.joinable()) worker_.join();
}

void frmcalibrate::setProjectFile(const QString& file) {
  projectFile_ = file;
  profiles_->item(0)->setText(QStringLiteral("The open project") +
                              (file.isEmpty() ? QString() : QStringLiteral(": ") + QFileInfo(file).fileName()));
}

void frmcalibrate::closeEvent(QCloseEvent* e) {
  // A running calibration goes on; the window only hides.
  e->accept();
  emit closed();
}

// The empty style sheet takes back the red of an earlier error. As say() returns nothing, start()
// can report and leave in one statement, return say(...).
void frmcalibrate::say(const QString& text, bool error) {
  status_->setText(text);
  status_->setStyleSheet(error ? QStringLiteral("color: rgb(160, 0, 0);") : QString());
}

// Sets what can be clicked or edited, and nothing else: whether a calibration runs is decided by
// worker_ being joinable. The inputs are locked during a run, which also keeps the results folder
// as it was until ended() reads it.
void frmcalibrate::setRunning(bool on) {
  const bool done = !on && calibration_ && !result_.candidates.empty();
  start_->setEnabled(!on);
  cancel_->setEnabled(on);
  for (QWidget* w : std::initializer_list<QWidget*>{profiles_, observed_, space_, output_, rocks_, budget_, threads_,
                                                    seed_, addProfile_, removeProfile_})
    w->setEnabled(!on);
  // Applying and keeping a material need a best candidate; writing the results needs just one
  // finished run, so a stopped calibration can be written too.
  apply_->setEnabled(done && result_.bestCandidate());
  saveMaterial_->setEnabled(done && result_.bestCandidate());
  saveResults_->setEnabled(done);
}

void frmcalibrate::browse(QLineEdit* edit, const QString& filter) {
  const QString name = filter.isEmpty()
                           ? QFileDialog::getExistingDirectory(this, QStringLiteral("Results folder"), edit->text())
                           : QFileDialog::getOpenFileName(this, QStringLiteral("Calibrate"), edit->text(), filter);
  // A cancelled dialog returns an empty name, and the field then keeps its text.
  if (!name.isEmpty()) edit->setText(name);
}

// The files are just listed here; they are opened in start(), which reports one that cannot be
// read.
void frmcalibrate::addProfile() {
  const QStringList files = QFileDialog::getOpenFileNames(this, QStringLiteral("Profiles of the same slope"), QString(),
                                                          QStringLiteral("Projects (*.rox);;All files (*)"));
  for (const QString& f : files) profiles_->addItem(f);
}

void frmcalibrate::removeProfile() {
  const int row = profiles_->currentRow();
  // currentRow() is -1 when nothing is current, so the test covers that case as well as row 0.
  // takeItem hands the item over to the caller, hence the delete.
  if (row > 0) delete profiles_->takeItem(row);  // the open project stays
}

// Reads and checks all the input into local variables. Any failure leaves with a message before a
// member is changed, so the previous calibration and its results stay usable until the new one has
// been prepared.
void frmcalibrate::start() {
  if (running()) return;
  std::string obsText, spaceText, error;
  Observations obs;
  SearchSpace space;
  if (!readWholeFile(localPath(observed_->text()), kMaxObservationsBytes, obsText, error))
    return say(QStringLiteral("Observations: ") + QString::fromStdString(error), true);
  // Two ways of reporting meet here: readWholeFile returns false and fills error, while
  // readObservations and readSearchSpace return the message itself, empty when all went well.
  if (std::string e = readObservations(obsText, obs); !e.empty())
    return say(QStringLiteral("Observations: ") + QString::fromStdString(e), true);
  if (!readWholeFile(localPath(space_->text()), kMaxSearchSpaceBytes, spaceText, error))
    return say(QStringLiteral("Search space: ") + QString::fromStdString(error), true);
  if (std::string e = readSearchSpace(spaceText, space); !e.empty())
    return say(QStringLiteral("Search space: ") + QString::fromStdString(e), true);

  std::vector<CalibrationInput> inputs;
  auto open = std::make_unique<OpenProject>();
  if (!copyProject(ctx_.project(), *open, error))
    return say(QStringLiteral("The project cannot be copied: ") + QString::fromStdString(error), true);
  // The open project goes in first, under its bare file name (north.rox), or as Untitled when it
  // has no file. The added profiles follow in list order under the whole path shown in the list.
  inputs.push_back({projectFile_.isEmpty() ? std::string("Untitled") : localPath(QFileInfo(projectFile_).fileName()),
                    std::move(open)});
  for (int i = 1; i < profiles_->count(); ++i) {
    auto p = std::make_unique<OpenProject>();
    const std::string file = localPath(profiles_->item(i)->text());
    const Verdict v = openProject(*p, file);
    if (!v.done) return say(QString::fromStdString(v.message.text), true);
    inputs.push_back({file, std::move(p)});
  }
  CalibrationSettings s;
  s.rocks = rocks_->value();
  s.budget = budget_->value();
  s.threads = threads_->value();
  const QString seedText = seed_->text().trimmed();
  // A blank field means the project's own seed, and the generator's default if the project gives
  // none.
  if (seedText.isEmpty()) {
    s.seed = randomSeed(ctx_.project()).value_or(UniformRandom::kDefaultSeed);
  } else {
    bool ok = false;
    // ok turns false for text such as "1.5" and for numbers past 64 bits such as
    // 18446744073709551616, so neither runs with a seed the user did not type.
    s.seed = seedText.toULongLong(&ok);
    if (!ok) return say(QStringLiteral("The seed must be a whole number from 0 to 18446744073709551615"), true);
  }
  MaterialLibraries libs;
  std::string libError;
  loadMaterialLibraries(libs, libError);
  auto c = std::make_unique<Calibration>();
  // The inputs, observations and search space are moved into the calibration, so the locals must
  // not be used after this call, even when it fails.
  if (!c->prepare(std::move(inputs), std::move(obs), std::move(space), s, &libs, error))
    return say(QString::fromStdString(error), true);

  // From here on nothing can fail by way of a message, and the members change together. result_ is
  // emptied along with the exchange because showResults() matches its ranges and values by
  // position to the parameters of calibration_.
  calibration_ = std::move(c);
  // Kept so that apply() can tell whether another project has been opened since.
  calibratedFile_ = projectFile_;
  result_ = CalibrationResult{};
  error_.clear();
  // Cleared before the thread starts; a flag left over from an earlier Cancel would stop the new
  // calibration at its first progress call.
  stop_ = false;
  bar_->setRange(0, calibration_->sampleRuns() + calibration_->scanRuns());
  bar_->setValue(0);
  say(QStringLiteral("Running the candidates..."));
  setRunning(true);
  // The plain pointer stays valid while the thread runs: start() refuses to replace calibration_
  // until the worker is joined, and the destructor joins before the members go.
  Calibration* running = calibration_.get();
  // The worker touches no widget and writes neither result_ nor error_. It posts its news to the
  // window's thread with queued calls, so these members need no lock; stop_ is the one member both
  // threads use, and it is atomic.
  worker_ = std::thread([this, running] {
    std::string error;
    CalibrationResult r = running->run(
        [this](const CalibrationProgress& p) {
          // The text is made here, on the worker, because p and the candidate it points to may
          // have changed by the time the queued call runs. Two numbers and a finished string are
          // all that crosses over.
          const QString line = QStringLiteral("Run %1 of %2: best D %3 (run %4); %5 accepted")
                                   .arg(p.done)
                                   .arg(p.planned)
                                   .arg(dText(p.best->ksD()))
                                   .arg(p.best->run)
                                   .arg(p.accepted);
          QMetaObject::invokeMethod(this, [this, d = p.done, n = p.planned, line] { progress(d, n, line); },
                                    Qt::QueuedConnection);
          // False asks the calibration to stop; this is the one place where a Cancel reaches the
          // worker.
          return !stop_.load();
        },
        error);
    // The worker's last act. Qt delivers queued calls in the order they were posted, so ended()
    // runs after the progress calls of this run. The lambda is mutable so that the result can be
    // moved on, not copied.
    QMetaObject::invokeMethod(
        this,
        [this, r = std::move(r), error]() mutable {
          result_ = std::move(r);
          error_ = error;
          ended();
        },
        Qt::QueuedConnection);
  });
}

// Sets the flag and returns at once. The window stays in its running state until the worker has
// posted its result and ended() has run.
void frmcalibrate::cancel() {
  if (!running()) return;
  stop_ = true;
  say(QStringLiteral("Stopping after the run in progress..."));
}

void frmcalibrate::progress(int done, int planned, const QString& line) {
  bar_->setRange(0, planned);
  bar_->setValue(done);
  // Runs that finish after a Cancel still move the bar, but must not overwrite the "Stopping"
  // message.
  if (!stop_) say(line);
}

void frmcalibrate::ended() {
  // The thread has nothing left to do but return, so this wait is short. It is needed because
  // running() stays true until the join, and start(), apply() and the save methods would refuse to
  // work.
  if (worker_.joinable()) worker_.join();
  const int done = static_cast<int>(result_.candidates.size());
  if (!error_.empty()) {
    say(QString::fromStdString(error_), true);
  } else {
    // A run stopped early reads, for example, "Stopped after 37 of 240 runs; the runs done are
    // kept. 5 accepted", followed by the best run if there is one.
    QString text = result_.stopped ? QStringLiteral("Stopped after %1 of %2 runs; the runs done are kept. ")
                                         .arg(done)
                                         .arg(result_.runsPlanned)
                                   : QStringLiteral("Done: %1 runs. ").arg(done);
    text += QStringLiteral("%1 accepted").arg(result_.accepted);
    if (const Candidate* b = result_.bestCandidate())
      text += QStringLiteral("; the best is run %1, D %2%3.").arg(b->run).arg(dText(b->ksD()))
                  .arg(b->accepted ? QString() : QStringLiteral(", not accepted"));
    say(text);
  }
  // Also called after a failure, so that the tables and the picture belong to this calibration and
  // not to the one before.
  showResults();
  // With a folder given beforehand the results are written without asking, those of a stopped
  // calibration too. A write error replaces the summary in the status line.
  if (!output_->text().trimmed().isEmpty() && !result_.candidates.empty()) {
    std::string error;
    if (!writeCalibrationFiles(localPath(output_->text().trimmed()), *calibration_, result_, error))
      say(QString::fromStdString(error), true);
  }
  // Comes after the join and the new results, on which it depends, and before finished(), so that
  // a listener finds the window ready for the next step.
  setRunning(false);
  emit finished();
}

// Fills the ranges table, the candidates table and the picture anew from result_. Needs
// calibration_ to be the one that produced result_.
void frmcalibrate::showResults() {
  const Calibration& c = *calibration_;
  // Parallel to result_.ranges and to the parameters of the space: index k means the same
  // parameter in all three.
  const std::vector<SampleRange> full = c.fullRanges();
  ranges_->setRowCount(0);
  for (size_t k = 0; k < result_.ranges.size(); ++k) {
    const ParameterRange& g = result_.ranges[k];
    const int row = ranges_->rowCount();
    ranges_->insertRow(row);
    // A range without a value, such as the accepted limits when there are none, is shown as a
    // dash.
    auto value = [](const std::optional<double>& v) {
      return v ? QString::fromStdString(generalText(*v)) : QStringLiteral("-");
    };
    const QString cells[7] = {QString::fromStdString(c.space().parameters[k].name),
                              result_.bestCandidate() ? value(g.best) : QStringLiteral("-"),
                              value(g.minAccepted),
                              value(g.maxAccepted),
                              QString::fromStdString(generalText(full[k].lo) + " to " + generalText(full[k].hi)),
                              g.scanSpan ? dText(*g.scanSpan) : QStringLiteral("-"),
                              QString::fromLatin1(identifiedText(g.identified))};
    for (int col = 0; col < 7; ++col) ranges_->setItem(row, col, cell(cells[col]));
  }
  // The best candidates, by their loss.
  QStringList head{QStringLiteral("Run"), QStringLiteral("Shape")};
  // One column per parameter between the fixed ones: two parameters give Run, Shape, the two
  // names, D and Accepted, six in all. The rows below are filled in the same order.
  for (const SpaceParameter& p : c.space().parameters) head << QString::fromStdString(p.name);
  head << QStringLiteral("D") << QStringLiteral("Accepted");
  // clear() drops the headers as well as the cells, and labels go only to existing columns, so the
  // order is clear, column count, labels.
  candidates_->clear();
  candidates_->setColumnCount(static_cast<int>(head.size()));
  candidates_->setHorizontalHeaderLabels(head);
  std::vector<const Candidate*> order;
  for (const Candidate& k : result_.candidates) order.push_back(&k);
  // Sorts pointers, leaving result_.candidates in run order, which chosen() relies on. Being
  // stable, the sort keeps candidates of equal loss in that order too.
  std::stable_sort(order.begin(), order.end(), [](const Candidate* a, const Candidate* b) { return a->loss < b->loss; });
  // 7 candidates give 7 rows, 250 give 20.
  candidates_->setRowCount(static_cast<int>(std::min<size_t>(order.size(), kShownCandidates)));
  for (int row = 0; row < candidates_->rowCount(); ++row) {
    const Candidate& k = *order[static_cast<size_t>(row)];
    int col = 0;
    auto* first = cell(QString::number(k.run));
    // The run number as a number, for chosen() to read back; the row says nothing about the run
    // once the table is sorted.
    first->setData(Qt::UserRole, k.run);
    candidates_->setItem(row, col++, first);
    candidates_->setItem(row, col++, cell(QString::fromStdString(candidateShapeText(c, k))));
    for (double v : k.values) candidates_->setItem(row, col++, cell(QString::fromStdString(generalText(v))));
    candidates_->setItem(row, col++, cell(dText(k.ksD())));
    candidates_->setItem(row, col++, cell(k.accepted ? QStringLiteral("yes") : QStringLiteral("no")));
  }
  // Selects the candidate with the lowest loss, which Apply then takes unless the user selects
  // another row.
  if (candidates_->rowCount() > 0) candidates_->selectRow(0);
  picture_->load(QByteArray::fromStdString(cdfSvg(c, result_)));
}

// The candidate of the selected row, or the best when no row is selected; null when there is none.
// The pointer leads into result_ and is good until the next start() empties it.
const Candidate* frmcalibrate::chosen() const {
  const QList<QTableWidgetItem*> items = candidates_->selectedItems();
  if (!items.isEmpty()) {
    const int run = candidates_->item(items.front()->row(), 0)->data(Qt::UserRole).toInt();
    // Run numbers count from 1 and the vector from 0, so run 12 is element 11. The check keeps a
    // number outside the vector from being used as an index.
    if (run >= 1 && static_cast<size_t>(run) <= result_.candidates.size())
      return &result_.candidates[static_cast<size_t>(run - 1)];
  }
  return result_.bestCandidate();
}

void frmcalibrate::apply() {
  const Candidate* k = chosen();
  if (!calibration_ || !k || running()) return;
  // A candidate's values belong to the regions of the project it was calibrated on, so it is not
  // put into a project with another file name.
  if (projectFile_ != calibratedFile_) {
    ctx_.host().message("The calibration was made on " +
                        (calibratedFile_.isEmpty() ? std::string("a new project") : localPath(calibratedFile_)) +
                        ": open it again to apply a candidate");
    return;
  }
  const Verdict v = applyCandidate(ctx_.project(), *calibration_, *k);
  ctx_.refreshViews();
  emit applied();
  // The qualified name is needed: inside this class a plain show would find QWidget::show. An
  // unsuccessful verdict goes to the host's message, not to the status line.
  if (v.done) say(QStringLiteral("Run %1 is in the project.").arg(k->run));
  else cragwend::show(ctx_.host(), v);
}

// Works from the whole result_ and not from chosen(), so the row selected in the table makes no
// difference here.
void frmcalibrate::saveMaterial() {
  if (!calibration_ || running()) return;
  bool ok = false;
  const QString name = QInputDialog::getText(this, QStringLiteral("Keep as material"),
                                             QStringLiteral("Name of the material in your library:"), QLineEdit::Normal,
                                             QString(), &ok);
  if (!ok || name.trimmed().isEmpty()) return;
  MaterialLibraries libs;
  std::string error;
  loadMaterialLibraries(libs, error);
  Material m;
  // The material is saved only if it could be made; whichever of the two steps fails leaves its
  // reason in error.
  if (!calibratedMaterial(*calibration_, result_, name.trimmed().toStdString(), todayText(), m, error) ||
      !saveCalibratedMaterial(m, userMaterialsPath(), libs, error)) {
    ctx_.host().message(error);
    return;
  }
  say(QStringLiteral("The material \"%1\" is in your library.").arg(name.trimmed()));
}

void frmcalibrate::saveResults() {
  if (!calibration_ || running()) return;
  QString dir = output_->text().trimmed();
  // Asked for just when the folder field is blank. The answer is not put into the field, so the
  // next call asks again; a cancelled dialog leaves dir empty and nothing is written.
  if (dir.isEmpty()) dir = QFileDialog::getExistingDirectory(this, QStringLiteral("Results folder"));
  if (dir.isEmpty()) return;
  std::string error;
  if (!writeCalibrationFiles(localPath(dir), *calibration_, result_, error)) {
    ctx_.host().message(error);
    return;
  }
  say(QStringLiteral("The results are in ") + dir);
}

}  // namespace cragwend::gui
