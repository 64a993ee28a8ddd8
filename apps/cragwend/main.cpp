// SPDX-License-Identifier: GPL-3.0-or-later
// The Cragwend program: one project, the Qt host and the main window, shown
// maximised. "cragwend FILE.rox" opens that project at start, as a desktop
// entry passes a file.
#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>
#include <clocale>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <cstdio>
#include <cstring>

#include "gui/picture_button.h"
#include "gui/qt_host.h"
#include "mainwindow/main_window.h"
#include "mainwindow/toolbar_pictures.h"
#include "run/open_project.h"

namespace {

// The program's icon: the picture of the run, at the usual icon sizes.
QIcon programIcon() {
  QIcon icon;
  const auto paint = cragwend::gui::svgPicture(cragwend::gui::toolbarPicture("run"));
  for (int side : {16, 32, 48, 64, 128}) {
    QPixmap pm(side, side);
    pm.fill(Qt::transparent);
    QPainter g(&pm);
    g.setRenderHint(QPainter::Antialiasing);
    paint(g, QRectF(0, 0, side, side));
    g.end();
    icon.addPixmap(pm);
  }
  return icon;
}

}  // namespace

int main(int argc, char** argv) {
  // Answered before the toolkit starts, so that it needs no display.
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::puts("cragwend " CRAGWEND_VERSION);
    return 0;
  }
  QApplication app(argc, argv);
  // Qt takes the locale from the environment; the program reads and writes
  // numbers with a point in every locale, and the C library's number
  // functions are kept to the same rule for anything that still uses them.
  std::setlocale(LC_NUMERIC, "C");
  QApplication::setApplicationName(QStringLiteral("Cragwend"));
  QApplication::setOrganizationName(QStringLiteral("Cragwend"));
  QApplication::setApplicationVersion(QStringLiteral(CRAGWEND_VERSION));
  QCommandLineParser options;
  options.setApplicationDescription(QStringLiteral("Rockfall simulation on a slope profile"));
  options.addHelpOption();
  options.addVersionOption();
  options.addPositionalArgument(QStringLiteral("file"), QStringLiteral("A project (*.rox) to open"), QStringLiteral("[file]"));
  options.process(app);
  QApplication::setWindowIcon(programIcon());
  cragwend::gui::QtHost host;
  cragwend::OpenProject project(&host);
  cragwend::gui::MainWindow window(project, host);
  // The whole work area first, for desktops whose window manager does not
  // maximise (or that have none); then maximised where it can.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) window.setGeometry(screen->availableGeometry());
  window.showMaximized();
  if (const QStringList files = options.positionalArguments(); !files.isEmpty()) {
    const QString file = files.first();
    QTimer::singleShot(0, &window, [&window, file] { window.openFile(file); });
  }
  return app.exec();
}
