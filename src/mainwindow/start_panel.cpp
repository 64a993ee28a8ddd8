// SPDX-License-Identifier: GPL-3.0-or-later
// Start panel; see start_panel.h.
#include "mainwindow/start_panel.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "files/example_projects.h"

namespace cragwend::gui {

namespace {

// Builds the panel in two stages: the constructor lays out the fixed parts and two empty columns,
// recent_ and examples_, and setFiles fills those columns from the files that exist. It can be
// called again, because it empties both columns first. A file button keeps its own path and emits
// it through fileChosen, so its caption and tooltip are for display alone. New and Open pass their
// clicks on as signals; the panel itself opens nothing.
QPushButton* linkButton(const QString& name, const QString& caption, const QString& tip, QWidget* parent) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  b->setFlat(true);
  b->setToolTip(tip);
  b->setCursor(Qt::PointingHandCursor);
  b->setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding: 2px 6px; color: rgb(0, 64, 160); }"));
  return b;
}

// Scales the label's own font rather than setting a fixed size, so headings follow the application
// font: at 10 points a scale of 1.6 gives 16.
QLabel* heading(const QString& text, QWidget* parent, double scale = 1.15) {
  auto* l = new QLabel(text, parent);
  QFont f = l->font();
  f.setBold(true);
  f.setPointSizeF(f.pointSizeF() * scale);
  l->setFont(f);
  return l;
}

// Taking an item out of the layout leaves its widget alive as a child of the panel, still visible,
// so the widget and the item are both deleted. The widget goes first because it is reached through
// the item. takeAt returns null once the layout is empty, which ends the loop.
void clear(QVBoxLayout* l) {
  while (QLayoutItem* item = l->takeAt(0)) {
    delete item->widget();
    delete item;
  }
}

}  // namespace

StartPanel::StartPanel(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("startpanel"));
  setFrameShape(QFrame::StyledPanel);
  setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 18, 24, 18);
  layout->addWidget(heading(QStringLiteral("Cragwend"), this, 1.6));
  layout->addWidget(new QLabel(QStringLiteral("Rockfall on a slope profile: start a project, open one, or look at an "
                                              "example first."),
                               this));
  auto* buttons = new QHBoxLayout;
  auto* newButton = new QPushButton(QStringLiteral("&New project"), this);
  newButton->setObjectName(QStringLiteral("cmdstartnew"));
  newButton->setToolTip(QStringLiteral("A new project, starting with its slope profile"));
  auto* open = new QPushButton(QStringLiteral("&Open a project..."), this);
  open->setObjectName(QStringLiteral("cmdstartopen"));
  buttons->addWidget(newButton);
  buttons->addWidget(open);
  buttons->addStretch(1);
  layout->addLayout(buttons);
  layout->addSpacing(8);
  layout->addWidget(heading(QStringLiteral("Recent projects"), this));
  recent_ = new QVBoxLayout;
  recent_->setSpacing(0);
  layout->addLayout(recent_);
  layout->addSpacing(8);
  layout->addWidget(heading(QStringLiteral("Example projects"), this));
  examples_ = new QVBoxLayout;
  examples_->setSpacing(0);
  layout->addLayout(examples_);
  connect(newButton, &QPushButton::clicked, this, &StartPanel::newRequested);
  connect(open, &QPushButton::clicked, this, &StartPanel::openRequested);
}

void StartPanel::setFiles(const QStringList& recent, const QString& examplesFolder) {
  clear(recent_);
  clear(examples_);
  int n = 0;
  for (const QString& path : recent) {
    if (!QFileInfo::exists(path)) continue;
    // Counted after the existence test, so the object names have no gaps: with the second of three
    // files gone, the others are recent_1 and recent_2.
    ++n;
    auto* b = linkButton(QStringLiteral("recent_%1").arg(n), QFileInfo(path).fileName(), path, this);
    connect(b, &QPushButton::clicked, this, [this, path] { emit fileChosen(path); });
    recent_->addWidget(b);
  }
  // Shown also when paths were given but none of the files exists any more. The label sits in
  // recent_, so the next clear removes it too.
  if (n == 0) recent_->addWidget(new QLabel(QStringLiteral("None yet."), this));
  const QDir dir(examplesFolder);
  for (const ExampleProject& e : exampleProjects()) {
    const QString path = dir.filePath(QString::fromLatin1(e.file));
    if (!QFileInfo::exists(path)) continue;
    // Named after the file up to its first dot, not by position, so a missing example does not
    // rename the others.
    auto* b = linkButton(QStringLiteral("example_%1").arg(QFileInfo(path).baseName()),
                         QStringLiteral("%1 - %2").arg(QString::fromLatin1(e.file), QString::fromLatin1(e.description)),
                         path, this);
    connect(b, &QPushButton::clicked, this, [this, path] { emit fileChosen(path); });
    examples_->addWidget(b);
  }
  // Movement over the panel is movement over the client area (it hides the
  // toolbar's tooltip).
  setMouseTracking(true);
  // Mouse tracking is not inherited by children, and the buttons are new after each call, so this
  // has to follow the two loops.
  for (QWidget* w : findChildren<QWidget*>()) w->setMouseTracking(true);
  adjustSize();
}

}  // namespace cragwend::gui
