// SPDX-License-Identifier: GPL-3.0-or-later
// Creation state of every plot surface.
#include "model/surfaces.h"

namespace cragwend {

namespace {

// A ruler keeps its own scale along the axis it does not share with its plot:
// 0 at its top (or left) edge, 1 at the other.
PlotSurface ruler(const char* name) {
  // The last argument takes the place of plot()'s persistent flag, so a ruler starts out
  // non-persistent.
  PlotSurface s(name, colour::white, false);
  s.setScale(0, 0, 1, 1);
  return s;
}

PlotSurface plot(const char* name, bool persistent) { return PlotSurface(name, colour::white, persistent); }

PlotSurface picrock() {
  PlotSurface s("frmrockshape.picrock", colour::white, true);
  // Arguments are left, top, width and height. The view runs from x = -0.5 to -0.5 + 20.5 = 20,
  // and from y = 10 at the top down to 10 - 10.5 = -0.5. The negative height makes y point up, and
  // the origin sits half a unit inside the left and bottom edges.
  s.setScale(-0.5f, 10.0f, 20.5f, -10.5f);
  return s;
}

}  // namespace

// Each Picture1 with rulers beside it starts non-persistent, while the pictures without rulers and
// both pichisto1 surfaces start persistent. The plots get no scale here, unlike the rulers and
// picrock. The initialisers follow the declaration order in the header, which is the order C++
// runs them in.
Surfaces::Surfaces()
    : Form1_Picture1(plot("Form1.Picture1", false)),
      Form1_picxscale(ruler("Form1.picxscale")),
      Form1_picyscale(ruler("Form1.picyscale")),
      frmcoordinates_Picture1(plot("frmcoordinates.Picture1", true)),
      frmstartposition_Picture1(plot("frmstartposition.Picture1", true)),
      frmanalysispoints_Picture1(plot("frmanalysispoints.Picture1", false)),
      frmanalysispoints_picxscale(ruler("frmanalysispoints.picxscale")),
      frmanalysispoints_picyscale(ruler("frmanalysispoints.picyscale")),
      frmnets_Picture1(plot("frmnets.Picture1", true)),
      frmrockshape_picrock(picrock()),
      frmhisto1_pichisto1(plot("frmhisto1.pichisto1", true)),
      frmrockposition_Picture1(plot("frmrockposition.Picture1", false)),
      frmrockposition_picyscale(ruler("frmrockposition.picyscale")),
      frmrockposition_pichisto1(plot("frmrockposition.pichisto1", true)),
      frmrockposition_picxscale(ruler("frmrockposition.picxscale")),
      frmmaxradius_Picture1(plot("frmmaxradius.Picture1", false)),
      frmmaxradius_picxscale(ruler("frmmaxradius.picxscale")),
      frmmaxradius_picyscale(ruler("frmmaxradius.picyscale")),
      frmminradius_Picture1(plot("frmminradius.Picture1", false)),
      frmminradius_picxscale(ruler("frmminradius.picxscale")),
      frmminradius_picyscale(ruler("frmminradius.picyscale")),
      frmminandmax_Picture1(plot("frmminandmax.Picture1", false)),
      frmminandmax_picxscale(ruler("frmminandmax.picxscale")),
      frmminandmax_picyscale(ruler("frmminandmax.picyscale")) {}

// Returns pointers to members instead of references, so the list is tied to no object and recreate
// can apply one entry to both the fresh set and its own. A surface added to the struct must be
// listed here too, or recreate leaves its old drawing in place.
std::vector<PlotSurface Surfaces::*> Surfaces::of(Window w) {
  using S = Surfaces;
  switch (w) {
    case Window::Form1: return {&S::Form1_Picture1, &S::Form1_picxscale, &S::Form1_picyscale};
    case Window::frmcoordinates: return {&S::frmcoordinates_Picture1};
    case Window::frmstartposition: return {&S::frmstartposition_Picture1};
    case Window::frmanalysispoints:
      return {&S::frmanalysispoints_Picture1, &S::frmanalysispoints_picxscale, &S::frmanalysispoints_picyscale};
    case Window::frmnets: return {&S::frmnets_Picture1};
    case Window::frmrockshape: return {&S::frmrockshape_picrock};
    case Window::frmhisto1: return {&S::frmhisto1_pichisto1};
    case Window::frmrockposition:
      return {&S::frmrockposition_Picture1, &S::frmrockposition_picyscale, &S::frmrockposition_pichisto1,
              &S::frmrockposition_picxscale};
    case Window::frmmaxradius: return {&S::frmmaxradius_Picture1, &S::frmmaxradius_picxscale, &S::frmmaxradius_picyscale};
    case Window::frmminradius: return {&S::frmminradius_Picture1, &S::frmminradius_picxscale, &S::frmminradius_picyscale};
    case Window::frmminandmax:
      return {&S::frmminandmax_Picture1, &S::frmminandmax_picxscale, &S::frmminandmax_picyscale};
    // An empty list makes recreate do nothing for such a window.
    default: return {};
  }
}

// Builds a complete new set, so the creation state is defined in the constructor alone, then
// assigns over just the surfaces of w. The members are overwritten in place and keep their
// addresses, so a widget holding a pointer to one still points at the right surface.
void Surfaces::recreate(Window w) {
  const Surfaces fresh;
  for (PlotSurface Surfaces::*s : of(w)) this->*s = fresh.*s;
}

}  // namespace cragwend
