// Creation state of every plot surface.
#include "model/surfaces.h"

#include <cstring>

namespace cragwend {

namespace {

// A ruler keeps its own scale along the axis it does not share with its plot:
// 0 at its top (or left) edge, 1 at the other.
PlotSurface ruler(const char* name) {
  PlotSurface s(name, colour::white, false);
  s.setScale(0, 0, 1, 1);
  return s;
}

PlotSurface plot(const char* name, bool persistent) { return PlotSurface(name, colour::white, persistent); }

PlotSurface picrock() {
  PlotSurface s("frmrockshape.picrock", colour::white, true);
  s.setScale(-0.5f, 10.0f, 20.5f, -10.5f);
  return s;
}

}  // namespace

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

void Surfaces::recreate(const char* window) {
  Surfaces fresh;
  auto is = [window](const char* w) { return std::strcmp(window, w) == 0; };
  if (is("Form1")) {
    Form1_Picture1 = fresh.Form1_Picture1;
    Form1_picxscale = fresh.Form1_picxscale;
    Form1_picyscale = fresh.Form1_picyscale;
  } else if (is("frmcoordinates")) {
    frmcoordinates_Picture1 = fresh.frmcoordinates_Picture1;
  } else if (is("frmstartposition")) {
    frmstartposition_Picture1 = fresh.frmstartposition_Picture1;
  } else if (is("frmanalysispoints")) {
    frmanalysispoints_Picture1 = fresh.frmanalysispoints_Picture1;
    frmanalysispoints_picxscale = fresh.frmanalysispoints_picxscale;
    frmanalysispoints_picyscale = fresh.frmanalysispoints_picyscale;
  } else if (is("frmnets")) {
    frmnets_Picture1 = fresh.frmnets_Picture1;
  } else if (is("frmrockshape")) {
    frmrockshape_picrock = fresh.frmrockshape_picrock;
  } else if (is("frmhisto1")) {
    frmhisto1_pichisto1 = fresh.frmhisto1_pichisto1;
  } else if (is("frmrockposition")) {
    frmrockposition_Picture1 = fresh.frmrockposition_Picture1;
    frmrockposition_picyscale = fresh.frmrockposition_picyscale;
    frmrockposition_pichisto1 = fresh.frmrockposition_pichisto1;
    frmrockposition_picxscale = fresh.frmrockposition_picxscale;
  } else if (is("frmmaxradius")) {
    frmmaxradius_Picture1 = fresh.frmmaxradius_Picture1;
    frmmaxradius_picxscale = fresh.frmmaxradius_picxscale;
    frmmaxradius_picyscale = fresh.frmmaxradius_picyscale;
  } else if (is("frmminradius")) {
    frmminradius_Picture1 = fresh.frmminradius_Picture1;
    frmminradius_picxscale = fresh.frmminradius_picxscale;
    frmminradius_picyscale = fresh.frmminradius_picyscale;
  } else if (is("frmminandmax")) {
    frmminandmax_Picture1 = fresh.frmminandmax_Picture1;
    frmminandmax_picxscale = fresh.frmminandmax_picxscale;
    frmminandmax_picyscale = fresh.frmminandmax_picyscale;
  }
}

}  // namespace cragwend
