// SPDX-License-Identifier: GPL-3.0-or-later
// Editor window base; see editor_window.h.
#include "editors/windows/editor_window.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "base/verdict.h"
#include "editors/windows/region_table.h"
#include "gui/field_edit.h"
#include "gui/plot_widget.h"
#include "model/project.h"
#include "run/edit_sessions.h"

namespace cragwend::gui {

EditorWindow::EditorWindow(AppContext& ctx, Window id, const QString& caption, QWidget* parent)
    : ChildWindow(ctx, id, caption, parent), record_(ctx.project().record) {
  watched_.push_back(id);
  // Added after the project's own listener, so the core change handling
  // (previews, presets) has run when the view is re-read.
  listener_ = record_.addListener([this](FieldId f, int) {
    if (std::find(watched_.begin(), watched_.end(), fieldInfo(f).window) != watched_.end()) refreshView();
  });
}

// The record is reached without the context, which may be part way through
// its own destruction when its child windows go.
EditorWindow::~EditorWindow() { record_.removeListener(listener_); }

void EditorWindow::refreshView() {
  for (PlotWidget* w : plots_) w->refresh();
}

void EditorWindow::watchWindow(Window w) { watched_.push_back(w); }

void EditorWindow::setOkCancel(QPushButton* ok, QPushButton* cancel) {
  ok_ = ok;
  cancel_ = cancel;
}

// The keys reach here when the control that has the focus leaves them: a
// text field leaves Enter and Escape, a button Enter.
void EditorWindow::keyPressEvent(QKeyEvent* e) {
  const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
  if (enter && e->modifiers() == Qt::NoModifier) {
    auto* focused = qobject_cast<QPushButton*>(focusWidget());
    QPushButton* target = focused && isAncestorOf(focused) ? focused : ok_;
    if (target && target->isEnabled()) {
      target->click();
      return;
    }
  }
  if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier && cancel_ && cancel_->isEnabled()) {
    cancel_->click();
    return;
  }
  ChildWindow::keyPressEvent(e);
}

void EditorWindow::showEvent(QShowEvent* e) {
  ChildWindow::showEvent(e);
  refreshView();
}

QLabel* EditorWindow::heading(const QString& text) {
  auto* l = new QLabel(text, this);
  l->setObjectName(QStringLiteral("Label1"));
  QFont f = l->font();
  f.setBold(true);
  f.setPointSizeF(f.pointSizeF() * 1.35);
  l->setFont(f);
  return l;
}

QPushButton* EditorWindow::button(const QString& name, const QString& caption) {
  auto* b = new QPushButton(caption, this);
  b->setObjectName(name);
  b->setAutoDefault(false);
  b->setMinimumWidth(84);
  return b;
}

FieldEdit* EditorWindow::field(FieldId f, int index, const QString& name) {
  auto* e = new FieldEdit(project().record, f, index, this);
  e->setObjectName(name);
  return e;
}

PlotWidget* EditorWindow::plot(const PlotSurface& surface, const QString& name) {
  auto* w = new PlotWidget(&surface, this);
  w->setObjectName(name);
  plots_.push_back(w);
  return w;
}

bool EditorWindow::finish(const Verdict& v) {
  if (!showVerdict(v)) {
    // The preview shows what the record holds, not what was drawn before
    // the refused OK; the field the refusal names takes the focus.
    refreshView();
    if (v.namesField()) focusField(v.field, v.fieldIndex);
    return false;
  }
  context().showStatus(endEditSession(project(), windowId(), true));
  closeWindow();
  return true;
}

void EditorWindow::cancel() {
  context().showStatus(endEditSession(project(), windowId(), false));
  closeWindow();
}

void EditorWindow::focusField(int fieldId, int index) {
  for (FieldEdit* e : findChildren<FieldEdit*>()) {
    if (e->field().id != fieldId || e->index() != index) continue;
    // A row off the page of a region table: the table pages to it first.
    if (!e->isVisibleTo(this)) {
      for (QWidget* w = e->parentWidget(); w && w != this; w = w->parentWidget())
        if (auto* table = qobject_cast<RegionTable*>(w)) {
          emit table->pageRequested(std::clamp(index, 1, RegionTable::kRows - RegionTable::kSlots + 1));
          break;
        }
    }
    e->setFocus(Qt::OtherFocusReason);
    e->selectAll();
    return;
  }
}

void EditorWindow::closeWindow() { context().hideWindow(windowId()); }

QString EditorWindow::indexedName(const QString& name, int index) {
  return name + QLatin1Char('_') + QString::number(index);
}

}  // namespace cragwend::gui
