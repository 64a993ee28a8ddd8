// SPDX-License-Identifier: GPL-3.0-or-later
// A region's Material cell; see material_box.h.
#include "editors/windows/material_box.h"

#include <QLineEdit>
#include <QSignalBlocker>

#include "materials/material_paths.h"
#include "materials/segment_materials.h"
#include "model/project.h"

namespace cragwend::gui {

namespace {

namespace fc = field::frmcoefficients;

// Shows the citation, or the site when there is no citation, then the note after a blank line. A
// note on its own gets no blank line before it.
QString tooltipOf(const Material& m) {
  QString tip = QString::fromStdString(m.source.citation.empty() ? m.source.site : m.source.citation);
  if (!m.note.empty()) tip += (tip.isEmpty() ? QString() : QStringLiteral("\n\n")) + QString::fromStdString(m.note);
  return tip;
}

}  // namespace

MaterialBox::MaterialBox(Project& p, int region, QWidget* parent)
    : QComboBox(parent), project_(p), region_(region) {
  // This must come first: a combo box has no lineEdit() until it is editable.
  setEditable(true);
  setInsertPolicy(QComboBox::NoInsert);
  setAccessibleName(QStringLiteral("Material of region %1").arg(region));
  setToolTip(QStringLiteral("Type a name, or pick a material to fill the region's coefficients"));
  followRecord();
  // textEdited is raised by typing only, not by setEditText(), so text set by followRecord() is
  // not written back to the record.
  connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
    project_.record.setText(fc::txtmaterial, region_, text.toStdString());
  });
  // activated is also raised when the current entry is picked again, so picking it anew refills
  // the coefficients.
  connect(this, qOverload<int>(&QComboBox::activated), this, &MaterialBox::picked);
  listener_ = project_.record.addListener([this](FieldId f, int i) {
    if (f == fc::txtmaterial && i == region_) followRecord();
  });
}

// The listener holds this box's pointer, so it must go before the box does. The project has to
// outlive the box.
MaterialBox::~MaterialBox() { project_.record.removeListener(listener_); }

void MaterialBox::followRecord() {
  const QString text = QString::fromStdString(project_.record.text(fc::txtmaterial, region_));
  // Typing changes the record, which calls back here; setting the same text again would move the
  // cursor to the end.
  if (currentText() == text) return;
  const QSignalBlocker block(this);
  setEditText(text);
}

void MaterialBox::fillList() {
  std::string error;
  loadMaterialLibraries(libs_, error);  // what can be read is listed
  const QSignalBlocker block(this);
  // clear() and the first addItem() change the edit text, so what the user typed is kept here and
  // put back at the end.
  const QString text = currentText();
  clear();
  for (const MaterialLibrary* lib : {&libs_.user, &libs_.builtin}) {
    // The separator appears only between two groups that both have entries: 3 user and 5 built-in
    // materials give 9 rows, with the separator at index 3.
    if (lib == &libs_.builtin && count() > 0 && !lib->materials.empty()) insertSeparator(count());
    for (const Material& m : lib->materials) {
      addItem(QString::fromStdString(m.name), QString::fromStdString(m.name));
      setItemData(count() - 1, tooltipOf(m), Qt::ToolTipRole);
    }
  }
  setEditText(text);
}

void MaterialBox::showPopup() {
  fillList();
  QComboBox::showPopup();
}

// The name comes from the item's data and is looked up in the libraries fillList() read last. A
// name not found there only names the region and leaves its coefficients alone.
void MaterialBox::picked(int index) {
  const std::string name = itemData(index).toString().toStdString();
  if (const Material* m = libs_.find(name)) applyMaterial(project_, region_, *m);
  else project_.record.setText(fc::txtmaterial, region_, name);
  followRecord();
}

}  // namespace cragwend::gui
