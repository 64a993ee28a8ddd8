// Results export; see results_export.h.
//
// Picture layout: the plots are 900 pixels wide and as tall as the slope's
// fitted view in proportion (clamped to 240..640 pixels), with a 24-pixel
// y ruler on the left and an x ruler below, as the windows show them.
#include "results/results_export.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <ostream>

#include "base/file_io.h"
#include "base/number_text.h"
#include "base/plot_surface.h"
#include "base/rulers.h"
#include "model/project.h"
#include "model/rock_results.h"
#include "results/bounce_histogram.h"
#include "results/design_values.h"
#include "results/end_modes.h"
#include "results/envelope_plot.h"
#include "results/envelopes.h"
#include "results/histogram.h"
#include "results/net_statistics.h"
#include "results/run_plot.h"
#include "results/run_tables.h"
#include "results/runout.h"
#include "results/svg_writer.h"
#include "results/zones.h"

namespace cragwend {

namespace {

namespace fs = std::filesystem;

constexpr double kMargin = 10, kRuler = 30, kPlotWidth = 900, kCaptionRow = 34;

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

bool writeFile(const fs::path& path, const std::function<bool(std::ostream&)>& write, std::string& error) {
  std::string reason;
  if (replaceFileWith(path.string(), write, reason)) return true;
  error = path.string() + " could not be written: " + reason;
  return false;
}

bool writeText(const fs::path& path, const std::string& text, std::string& error) {
  return writeFile(
      path, [&text](std::ostream& out) { return static_cast<bool>(out << text); }, error);
}

// The file of one picture. Each picture draws its surfaces, has them written
// here straight into its file and drops them before the next is drawn, so
// only one picture's drawing is held at a time.
struct PictureFile {
  fs::path path;
  std::string& error;

  bool write(double width, double height, const std::vector<SvgPanel>& panels, const SvgCaption& caption) const {
    return writeFile(
        path,
        [&](std::ostream& out) {
          writeSvgDocument(out, width, height, panels, {caption});
          return true;
        },
        error);
  }
};

// Caption, y ruler beside the plot, plot, and the surfaces stacked under it
// (each with its own height), the x ruler last.
bool writePlotPicture(const PictureFile& file, const std::string& caption, const PlotSurface& plot,
                      const PlotSurface& yruler, const std::vector<std::pair<const PlotSurface*, double>>& below,
                      const PlotSurface& xruler) {
  const double x0 = kMargin + kRuler, top = kMargin + kCaptionRow, h = plotHeight(plot);
  std::vector<SvgPanel> panels{{&yruler, kMargin, top, kRuler, h}, {&plot, x0, top, kPlotWidth, h}};
  double y = top + h;
  for (const auto& [surface, height] : below) {
    panels.push_back({surface, x0, y, kPlotWidth, height});
    y += height;
  }
  panels.push_back({&xruler, x0, y, kPlotWidth, kRuler});
  const double width = x0 + kPlotWidth + kMargin, height = y + kRuler + kMargin;
  return file.write(width, height, panels, SvgCaption{caption, x0 + kPlotWidth / 2, kMargin + 22, 15, true});
}

// A histogram surface under its title.
bool writeHistogramPicture(const PictureFile& file, const std::string& title, const PlotSurface& s) {
  const double top = kMargin + kCaptionRow;
  return file.write(kPlotWidth + 2 * kMargin, top + 500 + kMargin, {SvgPanel{&s, kMargin, top, kPlotWidth, 500}},
                    SvgCaption{title, kMargin + kPlotWidth / 2, kMargin + 22, 15, true});
}

// Each picture below writes nothing when it has nothing to show (true) and
// is false only when its file cannot be written.
bool runPlotSvg(Project& p, const PictureFile& file) {
  PlotSurface plot("Form1.Picture1"), xr = ruler("Form1.picxscale"), yr = ruler("Form1.picyscale");
  if (!fitToSlope(p, plot)) return true;
  drawRunPicture(p, plot);
  drawRulers(plot, xr, yr, 10);
  return writePlotPicture(file, "Cragwend Trajectory Paths", plot, yr, {}, xr);
}

bool runoutSvg(Project& p, const PictureFile& file) {
  PlotSurface plot("frmrockposition.Picture1"), histo("frmrockposition.pichisto1", colour::white, true);
  PlotSurface xr = ruler("frmrockposition.picxscale"), yr = ruler("frmrockposition.picyscale");
  std::string title;
  if (!drawRunoutDistributionOn(p, RunoutTarget{plot, yr, histo, xr, title})) return true;
  return writePlotPicture(file, title, plot, yr, {{&histo, 260.0}}, xr);
}

bool zoneSvg(Project& p, ZoneVariant v, const PictureFile& file) {
  PlotSurface plot("Picture1"), xr = ruler("picxscale"), yr = ruler("picyscale");
  if (!drawZoneOfInfluenceOn(p, v, ZoneTarget{plot, xr, yr})) return true;
  return writePlotPicture(file, v == ZoneVariant::Maximum ? "The maximum danger area" : "The Minimum Danger Area",
                          plot, yr, {}, xr);
}

bool histogramSvg(const Project& p, const HistogramMember& m, const PictureFile& file) {
  PlotSurface s("frmhisto1.pichisto1", colour::white, true);
  std::string title;
  NullHost quiet;
  if (!drawHistogramOn(p.summary, m, s, title, quiet)) return true;
  return writeHistogramPicture(file, title, s);
}

bool bounceHistogramSvg(const PointDesignValues& v, const PictureFile& file) {
  PlotSurface s("bounce", colour::white, true);
  if (!drawBounceHistogramOn(v, s)) return true;
  return writeHistogramPicture(file, bounceHistogramTitle(v.point), s);
}

// The slope profile over the three value panels, all at the plot width.
bool envelopesSvg(const Project& p, const PictureFile& file) {
  PlotSurface profile("profile"), energy("energy"), velocity("velocity"), height("height");
  if (!drawEnvelopesOn(p.design, EnvelopePanels{profile, energy, velocity, height})) return true;
  const double x0 = kMargin, top = kMargin + kCaptionRow, h = plotHeight(profile), panel = 200;
  std::vector<SvgPanel> panels{{&profile, x0, top, kPlotWidth, h}};
  double y = top + h;
  for (const PlotSurface* s : {&energy, &velocity, &height}) {
    panels.push_back({s, x0, y, kPlotWidth, panel});
    y += panel;
  }
  return file.write(kPlotWidth + 2 * kMargin, y + kMargin, panels,
                    SvgCaption{"Envelopes along the slope", x0 + kPlotWidth / 2, kMargin + 22, 15, true});
}

// The per-rock tables go straight from the results into their files; the
// design tables are small and made as text. Header rows only before any run.
bool writeDesignTables(const Project& p, const fs::path& d, std::string& error) {
  const RockResults& res = p.results;
  const int rocks = res.rocks();
  const auto table = [&](void (*write)(std::ostream&, const RockResults&, int)) {
    return [&res, rocks, write](std::ostream& out) {
      write(out, res, rocks);
      return static_cast<bool>(out);
    };
  };
  const DesignRecord& design = p.design;
  return writeFile(d / "rocks.csv", table(writeRocksCsv), error) &&
         writeFile(d / "trajectories.csv", table(writeTrajectoriesCsv), error) &&
         writeText(d / "design.csv", designCsv(design.points), error) &&
         writeText(d / "envelopes.csv", envelopesCsv(design.envelopes), error) &&
         writeText(d / "nets.csv", netsCsv(design.nets), error) &&
         writeText(d / "net_impacts.csv", netImpactsCsv(design.netEvents), error);
}

bool writePictures(Project& p, const fs::path& d, std::string& error) {
  const auto file = [&](const std::string& name) { return PictureFile{d / name, error}; };
  if (!runPlotSvg(p, file("runplot.svg")) || !runoutSvg(p, file("runout.svg")) ||
      !zoneSvg(p, ZoneVariant::Maximum, file("zone_max.svg")) ||
      !zoneSvg(p, ZoneVariant::Minimum, file("zone_min.svg")))
    return false;
  for (Quantity q : {Quantity::Vertical, Quantity::Horizontal, Quantity::Angular, Quantity::Absolute,
                     Quantity::Energy})
    for (int point = 1; point <= 5; ++point)
      if (!histogramSvg(p, *histogramMember(q, point),
                        file("histogram_" + std::string(quantityKey(q)) + "_" + std::to_string(point) + ".svg")))
        return false;
  for (const PointDesignValues& v : p.design.points)
    if (!bounceHistogramSvg(v, file("histogram_bounce_" + std::to_string(v.point) + ".svg"))) return false;
  return envelopesSvg(p, file("envelopes.svg"));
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
  if (!writeText(d / "summary.csv", summaryCsv(p), error) || !writeText(d / "runout.csv", runoutCsv(p), error) ||
      !writeDesignTables(p, d, error))
    return false;
  if (p.run.slope.nslopepoints == 0) return true;  // no slope: nothing to picture
  return writePictures(p, d, error);
}

}  // namespace cragwend
