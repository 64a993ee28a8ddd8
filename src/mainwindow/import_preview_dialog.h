// SPDX-License-Identifier: GPL-3.0-or-later
// File > Import profile...: what the import will do, before it is
// accepted: the picture of the survey and the simplified profile with the
// largest difference marked, and beside it the points kept, the offset, the
// largest difference and what becomes of the regions' coefficients.
#pragma once

#include <QDialog>

#include "base/plot_surface.h"

namespace cragwend {
struct ProfileImport;
}

namespace cragwend::gui {

class PlotWidget;

class ImportPreviewDialog : public QDialog {
  Q_OBJECT
 public:
  ImportPreviewDialog(const ProfileImport& import, const QString& summary, QWidget* parent);
  const PlotSurface& picture() const { return picture_; }

 private:
  PlotSurface picture_{"import.preview", colour::white, true};
  PlotSurface xruler_{"import.picxscale", colour::white, true};
  PlotSurface yruler_{"import.picyscale", colour::white, true};
};

}  // namespace cragwend::gui
