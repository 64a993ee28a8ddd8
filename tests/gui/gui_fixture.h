// SPDX-License-Identifier: GPL-3.0-or-later
// What the program's window tests share: a main window over its own project
// whose messages are recorded instead of shown, file dialogs answered by the
// test, and small look-ups on plot surfaces.
#pragma once

#include <QtTest/QtTest>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/plot_surface.h"
#include "gui/qt_host.h"
#include "mainwindow/file_dialogs.h"
#include "mainwindow/main_window.h"
#include "run/open_project.h"

namespace cragwend::test {

// Answers the file dialogs with the names the test puts here ("" = cancel).
class AnsweredDialogs : public gui::FileDialogs {
 public:
  QString openFileName(QWidget*) override { return openName; }
  QString saveFileName(QWidget*) override { return gui::withDefaultExtension(saveName); }
  // Unsaved changes are dropped unless the test says otherwise; every
  // question is counted.
  Unsaved askSaveChanges(QWidget*, const QString& name) override {
    asked.push_back(name);
    return unsaved;
  }
  QString openName, saveName;
  Unsaved unsaved = Unsaved::Discard;
  QStringList asked;
};

struct ProgramUnderTest {
  ProgramUnderTest() : project(&host) {
    host.setMessageSink([this](const Message& m) { messages.push_back(m); });
    window = std::make_unique<gui::MainWindow>(project, host);
    window->setFileDialogs(&dialogs);
    window->resize(1280, 800);
    window->show();
  }
  ~ProgramUnderTest() { window.reset(); }

  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (const auto& m : messages) out.push_back(m.text);
    return out;
  }

  gui::QtHost host;
  OpenProject project;
  AnsweredDialogs dialogs;
  std::vector<Message> messages;
  std::unique_ptr<gui::MainWindow> window;
};

inline QString example(const char* name) {
  return QStringLiteral(CRAGWEND_SOURCE_DIR "/examples/") + QString::fromLatin1(name);
}

// How many lines of colour c run from (x1, y1) to (x2, y2), drawn alone or
// as one of joined lines.
inline int countLines(const PlotSurface& s, float x1, float y1, float x2, float y2, Rgb c) {
  int n = 0;
  for (const DrawOp& op : s.ops()) {
    if (op.colour != c) continue;
    if (op.kind == DrawOp::Kind::Line && op.x1 == x1 && op.y1 == y1 && op.x2 == x2 && op.y2 == y2) ++n;
    if (op.kind != DrawOp::Kind::Lines) continue;
    const auto pts = s.points(op);
    for (size_t i = 1; i < pts.size(); ++i)
      if (pts[i - 1].x == x1 && pts[i - 1].y == y1 && pts[i].x == x2 && pts[i].y == y2) ++n;
  }
  return n;
}

// How many polylines of colour c pass through exactly the points pts.
inline int countPolylines(const PlotSurface& s, const std::vector<PlotPoint>& pts, Rgb c) {
  int n = 0;
  for (const DrawOp& op : s.ops()) {
    const auto drawn = s.points(op);
    if (op.kind == DrawOp::Kind::Polyline && op.colour == c &&
        std::equal(drawn.begin(), drawn.end(), pts.begin(), pts.end()))
      ++n;
  }
  return n;
}

}  // namespace cragwend::test
