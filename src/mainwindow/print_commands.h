// SPDX-License-Identifier: GPL-3.0-or-later
// File > Print... (Ctrl+P): the plot window in front, as its saved picture
// shows it, scaled to the page as vector graphics; File > Print report...:
// the report of the last export with its pictures.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QPrinter;
class QWidget;

namespace cragwend::gui {

class PrintCommands : public QObject {
  Q_OBJECT
 public:
  // Asks for the printer and its settings; false when cancelled. Tests set
  // a PDF file instead of a dialog.
  using PrinterChooser = std::function<bool(QPrinter& printer, QWidget* parent)>;

  explicit PrintCommands(QWidget* parent);
  void setPrinterChooser(PrinterChooser chooser) { chooser_ = std::move(chooser); }

  // The picture of window w (a plot window); false with why in error when
  // w has none or the printing failed, and true also when cancelled.
  bool printPicture(QWidget* w, QString& error);
  // The HTML report at path, with the pictures beside it.
  bool printReport(const QString& path, QString& error);

 private:
  QWidget* parent_;
  PrinterChooser chooser_;
};

}  // namespace cragwend::gui
