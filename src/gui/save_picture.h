// SPDX-License-Identifier: GPL-3.0-or-later
// "Save picture..." for any plot window: a right-click menu item that writes
// what the window shows to a PNG file (the painted widgets, grabbed) or to an
// SVG file (the core SVG writer, each plot surface placed where it stands on
// screen, the framed titles as captions).
//
// Use: build the window, then
//   addSavePicture(ctx, PictureLayout{area, {plot, xruler, yruler}, {title}});
// area is the part of the window the picture spans (plots and titles,
// without the buttons); right-clicking anywhere on area or its children
// offers the item. The returned object is owned by area; its action() can
// also be put in any other menu.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <string>
#include <vector>

class QAction;
class QLabel;
class QWidget;

namespace cragwend::gui {

class AppContext;
class PlotWidget;

struct PictureLayout {
  QWidget* area = nullptr;         // what the picture spans
  std::vector<PlotWidget*> plots;  // the surfaces inside area, painted in this order
  std::vector<QLabel*> titles;     // framed titles inside area
};

// The SVG document of the layout at area's current size.
std::string pictureSvg(const PictureLayout& layout);

// Writes the layout to path: SVG when the name ends in ".svg" (any case),
// PNG otherwise. The file is written to a temporary name and renamed when
// complete, so a failure leaves an existing file as it was. False with the
// reason in error.
bool savePictureFile(const PictureLayout& layout, const QString& path, QString& error);

// Appends the extension of the chosen filter to a name without one.
QString withPictureExtension(const QString& name, bool svg);

class SavePicture : public QObject {
  Q_OBJECT
 public:
  // Asks the user for a file name; "" when cancelled.
  using FileChooser = std::function<QString(QWidget* parent)>;

  SavePicture(AppContext& ctx, PictureLayout layout);
  QAction* action() const { return action_; }
  const PictureLayout& layout() const { return layout_; }
  // Tests answer the file dialog themselves.
  void setFileChooser(FileChooser chooser) { chooser_ = std::move(chooser); }

 public slots:
  // Asks for the file and saves; a failure is shown as a message.
  void run();

 private:
  AppContext& ctx_;
  PictureLayout layout_;
  QAction* action_;
  FileChooser chooser_;
};

// The save dialog: PNG or SVG, an overwrite confirmation, the chosen
// filter's extension added to a bare name.
QString choosePictureFile(QWidget* parent);

// Offers "Save picture..." in the right-click menu of menuOn (layout.area
// when null) and of every child of it that leaves the menu to its parent.
// A window whose plot takes the right button for itself (a zoom drag) passes
// a widget beside the plot, since the menu opens as the button goes down.
SavePicture* addSavePicture(AppContext& ctx, PictureLayout layout, QWidget* menuOn = nullptr);

}  // namespace cragwend::gui
