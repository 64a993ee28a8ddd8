// SPDX-License-Identifier: GPL-3.0-or-later
// Missing-data window; see frmmissingdata.h.
#include "run/windows/frmmissingdata.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "model/input_groups.h"
#include "model/project.h"

namespace cragwend::gui {

frmmissingdata::frmmissingdata(AppContext& ctx, QWidget* parent)
    : ChildWindow(ctx, Window::frmmissingdata, QStringLiteral("Missing Data"), parent) {
  auto* label1 = new QLabel(QStringLiteral("The following data is missing or needs to be rechecked"), this);
  label1->setObjectName(QStringLiteral("Label1"));
  label1->setAlignment(Qt::AlignCenter);
  label1->setWordWrap(true);
  label1->setMargin(6);
  label1->setStyleSheet(QStringLiteral("QLabel { background-color: rgb(128, 128, 128); color: white; }"));

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label1);
  // Under that heading a tick marks a group that is missing; the confirmed
  // groups stay unticked.
  for (int group : kGroupsListed) {
    // Ticking a box by hand changes nothing but the box.
    auto* box = new QCheckBox(QString::fromLatin1(groupCaption(group)), this);
    box->setObjectName(QStringLiteral("Check_%1").arg(group));
    checks_[static_cast<size_t>(group)] = box;
    layout->addWidget(box);
  }
  auto* command1 = new QPushButton(QStringLiteral("&OK"), this);
  command1->setObjectName(QStringLiteral("Command1"));
  command1->setDefault(true);
  layout->addWidget(command1, 0, Qt::AlignHCenter);
  connect(command1, &QPushButton::clicked, this, [this] { context().hideWindow(windowId()); });
  refreshView();
}

void frmmissingdata::refreshView() {
  const auto& ticked = project().views.frmmissingdata.Check;
  // The view holds a tick for each confirmed group; the window lists what
  // is missing, as its heading says.
  for (int i = 1; i <= 7; ++i) checks_[static_cast<size_t>(i)]->setChecked(!ticked[static_cast<size_t>(i)]);
}

}  // namespace cragwend::gui
