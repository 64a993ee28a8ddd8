// SPDX-License-Identifier: GPL-3.0-or-later
// Every plot surface of the program, named window_control. They belong to
// the open project; the windows paint them and the core draws on them.
#pragma once

#include <vector>

#include "base/plot_surface.h"
#include "model/fields.h"

namespace cragwend {

struct Surfaces {
  Surfaces();
  // Puts the surfaces of one window back to their state at its creation
  // (drawing, labels and scale gone), as re-creating the window does.
  void recreate(Window w);
  // The surfaces of window w (none for a window without a picture).
  static std::vector<PlotSurface Surfaces::*> of(Window w);

  // Run window.
  PlotSurface Form1_Picture1, Form1_picxscale, Form1_picyscale;
  // Editors.
  PlotSurface frmcoordinates_Picture1;
  PlotSurface frmstartposition_Picture1;
  PlotSurface frmanalysispoints_Picture1, frmanalysispoints_picxscale, frmanalysispoints_picyscale;
  PlotSurface frmnets_Picture1;
  PlotSurface frmrockshape_picrock;
  // Results.
  PlotSurface frmhisto1_pichisto1;
  PlotSurface frmrockposition_Picture1, frmrockposition_picyscale, frmrockposition_pichisto1,
      frmrockposition_picxscale;
  PlotSurface frmmaxradius_Picture1, frmmaxradius_picxscale, frmmaxradius_picyscale;
  PlotSurface frmminradius_Picture1, frmminradius_picxscale, frmminradius_picyscale;
  PlotSurface frmminandmax_Picture1, frmminandmax_picxscale, frmminandmax_picyscale;
};

}  // namespace cragwend
