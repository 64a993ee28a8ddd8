// SPDX-License-Identifier: GPL-3.0-or-later
// Save picture; see save_picture.h.
#include "gui/save_picture.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QSaveFile>
#include <QWidget>

#include "base/host.h"
#include "gui/app_context.h"
#include "gui/plot_widget.h"
#include "results/svg_writer.h"

namespace cragwend::gui {

namespace {

// Writes a plot area to disk as PNG or SVG, the file name's suffix choosing the format. The
// action's trigger asks the chooser for a path, and savePictureFile then writes through a
// QSaveFile, so an existing file is replaced only once the commit succeeds. PNG is a grab of the
// widgets as they are painted, while SVG is rebuilt from the plots' surfaces and the title labels
// at their positions in the area. Failures travel back as text in the error argument and end up as
// a host message.
const QString kPngFilter = QStringLiteral("PNG picture (*.png)");
const QString kSvgFilter = QStringLiteral("SVG picture (*.svg)");

// Only the part after the last dot counts, in either case: "a.b.SVG" is SVG, and a name with
// another suffix or none is written as PNG.
bool isSvgName(const QString& path) {
  return QFileInfo(path).suffix().compare(QLatin1String("svg"), Qt::CaseInsensitive) == 0;
}

// A title as a caption of the document: centred on the label, its baseline
// a little below the label's middle, in the label's own pixel size.
SvgCaption captionOf(const QLabel* label, QWidget* area) {
  // The area must be an ancestor of the label for mapTo to work. A 200 by 30 label at (10, 20)
  // with a 20 pixel font gives x = 110 and baseline y = 20 + 15 + 7 = 42.
  const QRect r(label->mapTo(area, QPoint(0, 0)), label->size());
  const double size = QFontInfo(label->font()).pixelSize();
  return SvgCaption{label->text().toStdString(), r.x() + r.width() / 2.0, r.y() + r.height() / 2.0 + 0.35 * size, size,
                    true};
}

bool commit(QSaveFile& file, QString& error) {
  if (file.commit()) return true;
  error = file.errorString();
  return false;
}

}  // namespace

std::string pictureSvg(const PictureLayout& layout) {
  QWidget* area = layout.area;
  std::vector<SvgPanel> panels;
  for (PlotWidget* plot : layout.plots) {
    // Visibility is judged relative to the area, so a plot hidden inside it is left out even
    // though the area itself need not be on screen.
    if (!plot || !plot->surface() || !plot->isVisibleTo(area)) continue;
    const QPoint at = plot->mapTo(area, QPoint(0, 0));
    panels.push_back(
        SvgPanel{plot->surface(), double(at.x()), double(at.y()), double(plot->width()), double(plot->height())});
  }
  std::vector<SvgCaption> captions;
  for (const QLabel* title : layout.titles)
    if (title && title->isVisibleTo(area) && !title->text().isEmpty()) captions.push_back(captionOf(title, area));
  return svgDocument(area->width(), area->height(), panels, captions);
}

bool savePictureFile(const PictureLayout& layout, const QString& path, QString& error) {
  if (!layout.area) {
    error = QStringLiteral("There is no picture to save.");
    return false;
  }
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    error = file.errorString();
    return false;
  }
  if (isSvgName(path)) {
    const std::string svg = pictureSvg(layout);
    // A short write counts as failure; cancelling drops the temporary data and leaves any earlier
    // file untouched.
    if (file.write(svg.data(), static_cast<qint64>(svg.size())) != static_cast<qint64>(svg.size())) {
      error = file.errorString();
      file.cancelWriting();
      return false;
    }
    return commit(file, error);
  }
  const QImage image = layout.area->grab().toImage();
  // Encoding can fail without a device error, hence the fallback text below.
  if (image.isNull() || !image.save(&file, "PNG")) {
    error =
        file.error() != QFileDevice::NoError ? file.errorString() : QStringLiteral("The picture could not be encoded.");
    file.cancelWriting();
    return false;
  }
  return commit(file, error);
}

QString withPictureExtension(const QString& name, bool svg) {
  // An existing suffix wins over the chosen filter: "plot.svg" stays as it is even when svg is
  // false.
  if (name.isEmpty() || !QFileInfo(name).suffix().isEmpty()) return name;
  return name + (svg ? QStringLiteral(".svg") : QStringLiteral(".png"));
}

QString choosePictureFile(QWidget* parent) {
  QFileDialog dialog(parent, QStringLiteral("Save picture"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilters({kPngFilter, kSvgFilter});
  // The dialog adds the suffix before it asks about replacing a file, so
  // the confirmation is about the file that will really be written.
  dialog.setDefaultSuffix(QStringLiteral("png"));
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
    dialog.setDefaultSuffix(filter == kSvgFilter ? QStringLiteral("svg") : QStringLiteral("png"));
  });
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return withPictureExtension(dialog.selectedFiles().constFirst(), dialog.selectedNameFilter() == kSvgFilter);
}

// The area becomes the QObject parent, so it owns this object and deletes it. The base is
// initialised before layout is moved from.
SavePicture::SavePicture(AppContext& ctx, PictureLayout layout)
    : QObject(layout.area), ctx_(ctx), layout_(std::move(layout)), chooser_(&choosePictureFile) {
  setObjectName(QStringLiteral("savePicture"));
  action_ = new QAction(QStringLiteral("Save picture..."), layout_.area);
  action_->setObjectName(QStringLiteral("actionSavePicture"));
  connect(action_, &QAction::triggered, this, &SavePicture::run);
}

void SavePicture::run() {
  const QString path = chooser_ ? chooser_(layout_.area) : QString();
  // An empty path means the choice was cancelled, which ends quietly without a message.
  if (path.isEmpty()) return;
  QString error;
  if (!savePictureFile(layout_, path, error))
    ctx_.host().message("The picture could not be saved to " + path.toStdString() + ": " + error.toStdString());
}

SavePicture* addSavePicture(AppContext& ctx, PictureLayout layout, QWidget* menuOn) {
  if (!menuOn) menuOn = layout.area;
  auto* saver = new SavePicture(ctx, std::move(layout));
  // The plots and labels inside ignore the context menu event, so it reaches
  // the widget that shows its actions as the menu.
  menuOn->addAction(saver->action());
  menuOn->setContextMenuPolicy(Qt::ActionsContextMenu);
  return saver;
}

}  // namespace cragwend::gui
