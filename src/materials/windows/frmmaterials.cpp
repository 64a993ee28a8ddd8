// SPDX-License-Identifier: GPL-3.0-or-later
// The materials window; see frmmaterials.h.
#include "materials/windows/frmmaterials.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "base/number_text.h"
#include "materials/material_paths.h"
#include "materials/user_library_edits.h"
#include "materials/windows/material_form_dialog.h"

namespace cragwend::gui {

namespace {

// Shows both libraries in one table and edits the user's entries through forms. The constructor
// builds the widgets and calls reload, which reads the files; fill then makes the rows from libs_,
// and selectionChanged sets the buttons. An edit saves the file and updates libs_, after which
// fill runs again without rereading the files. Rows are tied to entries by position alone, the
// user's first and then the built-in ones, so sorting the table or changing libs_ without a refill
// would make selected() return the wrong entry.
QPushButton* makeButton(const QString& name, const QString& caption, QWidget* parent) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  b->setAutoDefault(false);
  return b;
}

QString valueText(const Material& m, Coefficient c, Coefficient dev) {
  // A missing value leaves the cell empty even when a deviation is given; a deviation that is
  // missing or zero is not shown.
  const auto v = m.value(c);
  if (!v) return {};
  QString s = QString::fromStdString(generalText(*v));
  if (const auto d = m.value(dev); d && *d > 0) s += QStringLiteral(" +/- ") + QString::fromStdString(generalText(*d));
  return s;
}

// The header labels and the cells array in fill() follow this count and the same column order.
const int kColumns = 8;

}  // namespace

frmmaterials::frmmaterials(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmmaterials"));
  setWindowTitle(QStringLiteral("Materials"));
  table_ = new QTableWidget(0, kColumns, this);
  table_->setObjectName(QStringLiteral("tblmaterials"));
  table_->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Library"), QStringLiteral("en"),
                                     QStringLiteral("et"), QStringLiteral("Rolling"), QStringLiteral("mu"),
                                     QStringLiteral("Ledge (deg)"), QStringLiteral("Source")});
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  // Cells cannot be typed into, so every change passes through the form and its checks.
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  table_->horizontalHeader()->setStretchLastSection(true);
  table_->verticalHeader()->hide();

  auto* note = new QLabel(
      QStringLiteral("Your materials can be added, edited and removed; the built-in ones are read-only (copy one "
                     "to change it). Figures from published lumped-mass tables are starting values and ranges for "
                     "calibration against observed rockfalls, not values for this program's contact model."),
      this);
  note->setObjectName(QStringLiteral("lblnote"));
  note->setWordWrap(true);
  status_ = new QLabel(this);
  status_->setObjectName(QStringLiteral("lblstatus"));
  status_->setWordWrap(true);

  add_ = makeButton(QStringLiteral("cmdadd"), QStringLiteral("&Add..."), this);
  copy_ = makeButton(QStringLiteral("cmdcopy"), QStringLiteral("&Copy..."), this);
  edit_ = makeButton(QStringLiteral("cmdedit"), QStringLiteral("&Edit..."), this);
  remove_ = makeButton(QStringLiteral("cmdremove"), QStringLiteral("&Remove"), this);
  QPushButton* close = makeButton(QStringLiteral("cmdclose"), QStringLiteral("Close"), this);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {add_, copy_, edit_, remove_}) buttons->addWidget(b);
  buttons->addStretch(1);
  buttons->addWidget(close);

  auto* top = new QVBoxLayout(this);
  top->addWidget(table_, 1);
  top->addWidget(note);
  top->addWidget(status_);
  top->addLayout(buttons);
  resize(900, 520);

  connect(table_, &QTableWidget::itemSelectionChanged, this, &frmmaterials::selectionChanged);
  // A double click does not depend on the Edit button being enabled, so edit() repeats the
  // conditions itself.
  connect(table_, &QTableWidget::cellDoubleClicked, this, [this] { edit(); });
  connect(add_, &QPushButton::clicked, this, [this] { add(false); });
  connect(copy_, &QPushButton::clicked, this, [this] { add(true); });
  connect(edit_, &QPushButton::clicked, this, &frmmaterials::edit);
  connect(remove_, &QPushButton::clicked, this, &frmmaterials::remove);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  // Comes last because it writes to the table, the status label and the buttons made above.
  reload();
}

void frmmaterials::reload() {
  std::string error;
  path_ = userMaterialsPath();
  loadMaterialLibraries(libs_, error);
  // A user's file that exists but cannot be read is not written over.
  MaterialLibrary probe;
  std::string userError;
  // The error above may come from either library, so the user's file is loaded once more alone. A
  // missing file counts as readable, which lets the first material be added; having no path does
  // not.
  userReadable_ = !path_.empty() && loadMaterialLibrary(path_, true, probe, userError);
  status_->setText(error.empty() ? QStringLiteral("Your library: ") + QString::fromStdString(path_)
                                 : QString::fromStdString(error));
  fill();
}

void frmmaterials::fill() {
  table_->setRowCount(0);
  // selected() relies on this order to turn a row back into an entry.
  for (const MaterialLibrary* lib : {&libs_.user, &libs_.builtin}) {
    const bool user = lib == &libs_.user;
    for (const Material& m : lib->materials) {
      const int row = table_->rowCount();
      table_->insertRow(row);
      // An entry without a citation shows the site it was calibrated on.
      const QString source = QString::fromStdString(m.source.citation.empty() ? m.source.site : m.source.citation);
      const QString cells[kColumns] = {QString::fromStdString(m.name),
                                       user ? QStringLiteral("yours") : QStringLiteral("built-in"),
                                       valueText(m, Coefficient::en, Coefficient::en_dev),
                                       valueText(m, Coefficient::et, Coefficient::et_dev),
                                       valueText(m, Coefficient::rolling, Coefficient::rolling_dev),
                                       valueText(m, Coefficient::mu, Coefficient::mu_dev),
                                       valueText(m, Coefficient::ledge, Coefficient::ledge),
                                       source};
      for (int c = 0; c < kColumns; ++c) {
        auto* item = new QTableWidgetItem(cells[c]);
        if (!user) item->setForeground(palette().color(QPalette::Disabled, QPalette::Text));
        if (c == kColumns - 1 || c == 0) item->setToolTip(QString::fromStdString(m.note));
        table_->setItem(row, c, item);
      }
    }
  }
  // Called directly so that the buttons are right after a refill even if the table reports no
  // change of selection.
  selectionChanged();
}

const Material* frmmaterials::selected(bool* user) const {
  const int row = table_->currentRow();
  // A row can stay current after it has been deselected, so both are checked. The user flag is not
  // written here, which is why callers start it as false.
  if (row < 0 || table_->selectedItems().isEmpty()) return nullptr;
  const int users = static_cast<int>(libs_.user.materials.size());
  if (user) *user = row < users;
  if (row < users) return &libs_.user.materials[static_cast<size_t>(row)];
  // With 3 entries of the user's, row 1 is the user's second entry and row 4 gives b = 1, the
  // second built-in one.
  const size_t b = static_cast<size_t>(row - users);
  return b < libs_.builtin.materials.size() ? &libs_.builtin.materials[b] : nullptr;
}

void frmmaterials::selectionChanged() {
  bool user = false;
  const Material* m = selected(&user);
  add_->setEnabled(userReadable_);
  // Any entry can be copied, since the copy goes into the user's library; editing and removing
  // also need the entry to be the user's.
  copy_->setEnabled(userReadable_ && m);
  edit_->setEnabled(userReadable_ && m && user);
  remove_->setEnabled(userReadable_ && m && user);
}

void frmmaterials::add(bool copy) {
  MaterialTexts t;
  // Without a selection, a copy starts from an empty form.
  if (const Material* m = copy ? selected() : nullptr) {
    t = materialTexts(*m);
    // A name that is taken is refused, so the copy starts with another: "veg" becomes "veg
    // (copy)". Copying "veg" again meets that name and is refused until it is changed.
    t.name += " (copy)";
  }
  MaterialFormDialog form(copy ? QStringLiteral("Copy of a material") : QStringLiteral("New material"), t,
                          [this](const MaterialTexts& texts) { return addUserMaterial(libs_, texts, path_); }, this);
  // A cancelled form leaves libs_ unchanged, so the table and its selection can stay.
  if (form.exec() == QDialog::Accepted) fill();
}

void frmmaterials::edit() {
  bool user = false;
  const Material* m = selected(&user);
  if (!m || !user || !userReadable_) return;
  // Copied because m points into the user's library, whose entries are replaced by a successful
  // edit. The form's callback needs the original name even when the user types a new one.
  const std::string name = m->name;
  MaterialFormDialog form(QStringLiteral("Material"), materialTexts(*m),
                          [this, name](const MaterialTexts& texts) {
                            return changeUserMaterial(libs_, name, texts, path_);
                          },
                          this);
  if (form.exec() == QDialog::Accepted) fill();
}

void frmmaterials::remove() {
  bool user = false;
  const Material* m = selected(&user);
  if (!m || !user || !userReadable_) return;
  // Kept apart from m, which no longer points to a valid entry once the removal has succeeded.
  const std::string name = m->name;
  if (QMessageBox::question(this, QStringLiteral("Materials"),
                            QStringLiteral("Remove \"%1\" from your library?").arg(QString::fromStdString(name))) !=
      QMessageBox::Yes)
    return;
  const std::string error = removeUserMaterial(libs_, name, path_);
  if (!error.empty()) QMessageBox::warning(this, QStringLiteral("Materials"), QString::fromStdString(error));
  // After a failed removal libs_ is unchanged, so the same rows come back.
  fill();
}

}  // namespace cragwend::gui
