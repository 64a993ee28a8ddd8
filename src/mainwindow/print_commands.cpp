// SPDX-License-Identifier: GPL-3.0-or-later
// Printing; see print_commands.h.
#include "mainwindow/print_commands.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QSvgRenderer>
#include <QTextDocument>
#include <QUrl>

#include "gui/save_picture.h"

namespace cragwend::gui {

// Prints two kinds of content: the SVG picture of a plot window, drawn with a painter, and an HTML
// report, laid out by a text document. Both paths load their content before they create a printer,
// so missing content is reported without a dialog. Both then hand the printer to chooser_ and
// return true when it declines, so false means a failure with its reason in error. The chooser set
// here is a print dialog, and setPrinterChooser replaces it for both paths.
PrintCommands::PrintCommands(QWidget* parent)
    : QObject(parent), parent_(parent), chooser_([](QPrinter& printer, QWidget* p) {
        QPrintDialog dialog(&printer, p);
        return dialog.exec() == QDialog::Accepted;
      }) {}

bool PrintCommands::printPicture(QWidget* w, QString& error) {
  SavePicture* picture = w ? w->findChild<SavePicture*>() : nullptr;
  if (!picture) {
    error = QStringLiteral("Bring a plot window to the front to print it: the run window, a histogram, the run-out, "
                           "a zone of influence or the envelopes.");
    return false;
  }
  // The picture as its SVG has it: lines stay lines at the printer's resolution.
  const QByteArray svg = QByteArray::fromStdString(pictureSvg(picture->layout()));
  QSvgRenderer renderer(svg);
  if (!renderer.isValid()) {
    error = QStringLiteral("The picture could not be prepared for printing.");
    return false;
  }
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(w->windowTitle());
  const QSizeF size = renderer.defaultSize();
  // Set before the chooser runs, so the dialog starts from the picture's shape; a square picture
  // goes landscape.
  printer.setPageOrientation(size.width() >= size.height() ? QPageLayout::Landscape : QPageLayout::Portrait);
  if (!chooser_(printer, parent_)) return true;
  QPainter g;
  if (!g.begin(&printer)) {
    error = QStringLiteral("The printer could not be started.");
    return false;
  }
  // Read after the chooser, which may have changed the paper. An 800 by 600 picture on a 6000 by
  // 4000 page becomes 5333 by 4000 and starts at x = 333, at the top edge.
  const QRectF page = printer.pageRect(QPrinter::DevicePixel);
  QSizeF fit = size;
  fit.scale(page.size(), Qt::KeepAspectRatio);
  renderer.render(&g, QRectF(QPointF((page.width() - fit.width()) / 2, 0), fit));
  g.end();
  return true;
}

bool PrintCommands::printReport(const QString& path, QString& error) {
  QFile f(path);
  if (path.isEmpty() || !f.open(QIODevice::ReadOnly)) {
    error = QStringLiteral("There is no report to print: File > Export results... writes it first.");
    return false;
  }
  QTextDocument doc;
  // Without the closing slash the folder's own name would count as a file name, and relative
  // picture paths would resolve one folder too high.
  doc.setBaseUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath() + QLatin1Char('/')));
  doc.setHtml(QString::fromUtf8(f.readAll()));
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(QStringLiteral("Cragwend report"));
  if (!chooser_(printer, parent_)) return true;
  doc.print(&printer);
  return true;
}

}  // namespace cragwend::gui
