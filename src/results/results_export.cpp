// Results export; see results_export.h.
//
// Picture layout: the plots are 900 pixels wide and as tall as the slope's
// fitted view in proportion (clamped to 240..640 pixels), with a 24-pixel
// y ruler on the left and an x ruler below, as the windows show them.
#include "results/results_export.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "files/file_io.h"
#include "model/number_text.h"
#include "model/plot_surface.h"
#include "model/project.h"
#include "model/rulers.h"
#include "model/run_plot.h"
#include "results/bounce_histogram.h"
#include "results/envelope_plot.h"
#include "results/histogram.h"
#include "results/run_tables.h"
#include "results/runout.h"
#include "results/svg_writer.h"
#include "results/zones.h"

namespace cragwend {

namespace {

namespace fs = std::filesystem;

constexpr double kMargin = 10, kRuler = 24, kPlotWidth = 900, kCaptionRow = 34;

PlotSurface ruler(const char* name) {
  PlotSurface s(name, colour::white, false);
  s.setScale(0, 0, 1, 1);
  return s;
}

double plotHeight(const PlotSurface& plot) {
  const UserScale& s = plot.scale();
  const double h = kPlotWidth * std::abs(static_cast<double>(s.height)) / std::abs(static_cast<double>(s.width));
  return std::clamp(std::isfinite(h) ? std::round(h) : 400.0, 240.0, 640.0);
}

// Caption, y ruler beside the plot, plot, and the surfaces stacked under it
// (each with its own height), the x ruler last.
std::string plotPicture(const std::string& caption, const PlotSurface& plot, const PlotSurface& yruler,
                        const std::vector<std::pair<const PlotSurface*, double>>& below, const PlotSurface& xruler) {
  const double x0 = kMargin + kRuler, top = kMargin + kCaptionRow, h = plotHeight(plot);
  std::vector<SvgPanel> panels{{&yruler, kMargin, top, kRuler, h}, {&plot, x0, top, kPlotWidth, h}};
  double y = top + h;
  for (const auto& [surface, height] : below) {
    panels.push_back({surface, x0, y, kPlotWidth, height});
    y += height;
  }
  panels.push_back({&xruler, x0, y, kPlotWidth, kRuler});
  const double width = x0 + kPlotWidth + kMargin, height = y + kRuler + kMargin;
  return svgDocument(width, height, panels, {SvgCaption{caption, x0 + kPlotWidth / 2, kMargin + 22, 15, true}});
}

std::string runPlotSvg(Project& p) {
  PlotSurface plot("Form1.Picture1"), xr = ruler("Form1.picxscale"), yr = ruler("Form1.picyscale");
  if (!fitToSlope(p, plot)) return {};
  drawRunPicture(p, plot);
  drawRulers(plot, xr, yr, 10);
  return plotPicture("Cragwend Trajectory Paths", plot, yr, {}, xr);
}

std::string runoutSvg(Project& p) {
  PlotSurface plot("frmrockposition.Picture1"), histo("frmrockposition.pichisto1", colour::white, true);
  PlotSurface xr = ruler("frmrockposition.picxscale"), yr = ruler("frmrockposition.picyscale");
  std::string title;
  if (!drawRunoutDistributionOn(p, RunoutTarget{plot, yr, histo, xr, title})) return {};
  return plotPicture(title, plot, yr, {{&histo, 260.0}}, xr);
}

std::string zoneSvg(Project& p, ZoneVariant v) {
  PlotSurface plot("Picture1"), xr = ruler("picxscale"), yr = ruler("picyscale");
  if (!drawZoneOfInfluenceOn(p, v, ZoneTarget{plot, xr, yr})) return {};
  return plotPicture(v == ZoneVariant::Maximum ? "The maximum danger area" : "The Minimum Danger Area", plot, yr,
                     {}, xr);
}

std::string histogramSvg(const Project& p, const HistogramMember& m) {
  PlotSurface s("frmhisto1.pichisto1", colour::white, true);
  std::string title;
  NullHost quiet;
  if (!drawHistogramOn(p.summary, m, s, title, quiet)) return {};
  const double top = kMargin + kCaptionRow;
  return svgDocument(kPlotWidth + 2 * kMargin, top + 500 + kMargin, {SvgPanel{&s, kMargin, top, kPlotWidth, 500}},
                     {SvgCaption{title, kMargin + kPlotWidth / 2, kMargin + 22, 15, true}});
}

std::string bounceHistogramSvg(const PointDesignValues& v) {
  PlotSurface s("bounce", colour::white, true);
  if (!drawBounceHistogramOn(v, s)) return {};
  const double top = kMargin + kCaptionRow;
  return svgDocument(kPlotWidth + 2 * kMargin, top + 500 + kMargin, {SvgPanel{&s, kMargin, top, kPlotWidth, 500}},
                     {SvgCaption{bounceHistogramTitle(v.point), kMargin + kPlotWidth / 2, kMargin + 22, 15, true}});
}

// The slope profile over the three value panels, all at the plot width.
std::string envelopesSvg(const Project& p) {
  PlotSurface profile("profile"), energy("energy"), velocity("velocity"), height("height");
  if (!drawEnvelopesOn(p.design, EnvelopePanels{profile, energy, velocity, height})) return {};
  const double x0 = kMargin, top = kMargin + kCaptionRow, h = plotHeight(profile), panel = 200;
  std::vector<SvgPanel> panels{{&profile, x0, top, kPlotWidth, h}};
  double y = top + h;
  for (const PlotSurface* s : {&energy, &velocity, &height}) {
    panels.push_back({s, x0, y, kPlotWidth, panel});
    y += panel;
  }
  return svgDocument(kPlotWidth + 2 * kMargin, y + kMargin, panels,
                     {SvgCaption{"Envelopes along the slope", x0 + kPlotWidth / 2, kMargin + 22, 15, true}});
}

// The tables of the design outputs; header rows only before any run.
std::vector<std::pair<std::string, std::string>> designTables(const Project& p) {
  const DesignRecord& d = p.design;
  const int rocks = p.results.rocks();
  return {{"rocks.csv", rocksCsv(p.results, rocks)},
          {"trajectories.csv", trajectoriesCsv(p.results, rocks)},
          {"design.csv", designCsv(d.points)},
          {"envelopes.csv", envelopesCsv(d.envelopes)},
          {"nets.csv", netsCsv(d.nets)},
          {"net_impacts.csv", netImpactsCsv(d.netEvents)}};
}

bool writeFile(const fs::path& path, const std::string& text, std::string& error) {
  std::string reason;
  if (replaceFile(path.string(), text, reason)) return true;
  error = path.string() + " could not be written: " + reason;
  return false;
}

}  // namespace

std::string summaryCsv(const Project& p) {
  std::string out = "point,x,passages,maxvx,minvx,maxvy,minvy,maxw,minw,maxvabs,minvabs,maxke,minke\n";
  const AnalysisSummary& s = p.summary;
  if (!s.available) return out;
  for (int i = s.ncrossings.lo(); i <= s.ncrossings.hi() && i < static_cast<int>(s.texts.size()); ++i) {
    out += std::to_string(i) + "," + generalText(s.xpoint(i)) + "," + std::to_string(s.ncrossings(i));
    for (int row = txtmaxxvelocity; row <= txtminke; ++row)
      out += "," + s.texts[static_cast<size_t>(i)][static_cast<size_t>(row)];
    out += "\n";
  }
  return out;
}

std::string runoutCsv(const Project& p) {
  std::string out = "bin,from,to,count,abandoned\n";
  const auto bins = runoutBins(p);
  if (!bins) return out;
  for (int b = 1; b <= bins->nb(); ++b) {
    const auto i = static_cast<size_t>(b - 1);
    out += std::to_string(b) + "," + generalText(bins->from(b)) + "," + generalText(bins->to(b)) + "," +
           std::to_string(bins->count[i]) + "," + std::to_string(bins->count5[i]) + "\n";
  }
  return out;
}

bool writeResultsFiles(Project& p, const std::string& dir, std::string& error) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec || !fs::is_directory(dir)) {
    error = "Cannot create the folder " + dir + (ec ? ": " + ec.message() : "");
    return false;
  }
  const fs::path d(dir);
  if (!writeFile(d / "summary.csv", summaryCsv(p), error)) return false;
  if (!writeFile(d / "runout.csv", runoutCsv(p), error)) return false;
  for (const auto& [name, text] : designTables(p))
    if (!writeFile(d / name, text, error)) return false;
  if (p.run.slope.nslopepoints == 0) return true;  // no slope: nothing to picture

  std::vector<std::pair<std::string, std::string>> pictures{
      {"runplot.svg", runPlotSvg(p)},
      {"runout.svg", runoutSvg(p)},
      {"zone_max.svg", zoneSvg(p, ZoneVariant::Maximum)},
      {"zone_min.svg", zoneSvg(p, ZoneVariant::Minimum)},
  };
  for (Quantity q : {Quantity::Vertical, Quantity::Horizontal, Quantity::Angular, Quantity::Absolute,
                     Quantity::Energy})
    for (int point = 1; point <= 5; ++point)
      pictures.emplace_back("histogram_" + std::string(quantityKey(q)) + "_" + std::to_string(point) + ".svg",
                            histogramSvg(p, *histogramMember(q, point)));
  for (const PointDesignValues& v : p.design.points)
    pictures.emplace_back("histogram_bounce_" + std::to_string(v.point) + ".svg", bounceHistogramSvg(v));
  pictures.emplace_back("envelopes.svg", envelopesSvg(p));
  for (const auto& [name, svg] : pictures)
    if (!svg.empty() && !writeFile(d / name, svg, error)) return false;
  return true;
}

}  // namespace cragwend
