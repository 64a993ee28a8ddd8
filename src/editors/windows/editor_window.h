// SPDX-License-Identifier: GPL-3.0-or-later
// Base of the input editor windows: builds the controls every editor has
// (heading, buttons, record-bound fields, plot pictures), re-reads the view
// whenever a text of a watched window changes or the window is shown, and
// closes the window once a core operation is done.
#pragma once

#include <QString>
#include <vector>

#include "gui/child_window.h"
#include "model/fields.h"

class QLabel;
class QPushButton;

namespace cragwend {
class PlotSurface;
class ProjectRecord;
struct Verdict;
}  // namespace cragwend

namespace cragwend::gui {

class FieldEdit;
class PlotWidget;

class EditorWindow : public ChildWindow {
  Q_OBJECT
 public:
  EditorWindow(AppContext& ctx, Window id, const QString& caption, QWidget* parent);
  ~EditorWindow() override;

  // Repaints the window's pictures; windows extend it with their labels.
  void refreshView() override;

 protected:
  // Width of a y ruler and height of an x ruler beside a picture, in
  // logical pixels, as the run window has them.
  static constexpr int kRulerThickness = 30;

  // A change of any text of window w refreshes the view (the window's own
  // texts are watched from the start).
  void watchWindow(Window w);
  void showEvent(QShowEvent* e) override;

  // The bold heading label at the top of a form.
  QLabel* heading(const QString& text);
  QPushButton* button(const QString& name, const QString& caption);
  // Enter presses ok (or the button that has the focus), Escape presses
  // cancel, as in a dialog.
  void setOkCancel(QPushButton* ok, QPushButton* cancel);
  void keyPressEvent(QKeyEvent* e) override;
  // A field of the record; an array element is named like "Text1_3".
  FieldEdit* field(FieldId f, int index, const QString& name);
  PlotWidget* plot(const PlotSurface& surface, const QString& name);

  // Shows the verdict's message; when the operation is done, hides the
  // window. Returns the done flag.
  bool finish(const Verdict& v);
  void closeWindow();
 public:
  // Cancel (and closing the window's frame): hides the window; when nothing
  // was changed since its toolbar command, the flags it lowered go back.
  void cancel();

 protected:
  // Gives the focus to the field of that FieldId value and index, with its
  // text selected, when the window has it.
  void focusField(int fieldId, int index);

  static QString indexedName(const QString& name, int index);

 private:
  ProjectRecord& record_;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  std::vector<Window> watched_;
  std::vector<PlotWidget*> plots_;
  int listener_ = 0;
};

}  // namespace cragwend::gui
