// SPDX-License-Identifier: GPL-3.0-or-later
// Results export; see results_export.h.
//
// Picture layout: the plots are 900 pixels wide and as tall as the slope's
// fitted view in proportion (clamped to 240..640 pixels), with a 24-pixel
// y ruler on the left and an x ruler below, as the windows show them.
#include "results/results_export.h"

#include <algorithm>
#include <cmath>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <ostream>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <set>
#include <system_error>
#include <thread>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include "base/file_io.h"
#include "base/output_folder.h"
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
#include "results/population_results.h"
#include "results/report_html.h"
#include "results/run_plot.h"
#include "results/run_tables.h"
#include "results/runout.h"
#include "results/svg_writer.h"
#include "results/timestep_check.h"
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

// What became of one file of the export: written, or why not. A picture
// with nothing to show writes nothing and is no failure.
// mayKeep, when set, is asked once the contents are made and before the
// file takes its name: false abandons the file (it is then not written and
// no error of its own).
struct FileOutcome {
  bool wrote = false;
  bool abandoned = false;
  std::string error;
  std::function<bool()> mayKeep;
};

bool writeFile(const fs::path& path, const std::function<bool(std::ostream&)>& write, FileOutcome& out) {
  std::string reason;
  const auto made = [&](std::ostream& stream) {
    if (!write(stream)) return false;
    if (!out.mayKeep || out.mayKeep()) return true;
    out.abandoned = true;
    return false;
  };
  if (replaceFileWith(path.string(), made, reason)) {
    out.wrote = true;
    return true;
  }
  if (!out.abandoned) out.error = path.string() + " could not be written: " + reason;
  return false;
}

bool writeText(const fs::path& path, const std::string& text, FileOutcome& error) {
  return writeFile(
      path, [&text](std::ostream& out) { return static_cast<bool>(out << text); }, error);
}

// The file of one picture. Each picture draws its surfaces, has them written
// here straight into its file and drops them before the next is drawn, so
// only one picture's drawing is held at a time.
struct PictureFile {
  fs::path path;
  FileOutcome& error;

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
  // Drawn for the plot's size in the picture, so it holds what the picture shows.
  if (!fitToSlope(p, plot)) return true;
  if (!drawZoneOfInfluenceOn(p, v, ZoneTarget{plot, xr, yr, kPlotWidth, plotHeight(plot)})) return true;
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

// Run-out against rock mass, for a run of several rock types or sizes.
bool runoutMassSvg(const Project& p, const PictureFile& file) {
  PlotSurface plot("runoutmass"), xr = ruler("runoutmass.picxscale"), yr = ruler("runoutmass.picyscale");
  if (!drawRunoutAgainstMass(p, plot, xr, yr)) return true;
  return writePlotPicture(file, "Run-out (m) against rock mass (t)", plot, yr, {}, xr);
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

// One file of the export (or, for a picture that has nothing to show, none).
// A job afterAll begins only when every job before it has ended.
struct Job {
  std::string name;
  std::function<bool(FileOutcome&)> write;
  bool afterAll = false;
};

RunTableContext tableContext(const Project& p) {
  RunTableContext c;
  c.dt = p.run.settings.dt;
  c.caughtBy = caughtByNet(p.design.netEvents, p.results.rocks());
  c.slope = p.run.slope.nslopepoints > 0 ? &p.run.slope : nullptr;
  if (!p.rockdraws.empty()) c.draws = &p.rockdraws;
  c.plainMass = p.run.rock.rockmass;
  const StartState& s = p.run.draws.active ? p.run.draws.gathered : p.run.start;
  c.x0 = s.xinitial, c.y0 = s.yinitial, c.vx0 = s.vxinitial, c.vy0 = s.vyinitial, c.w0 = s.winitial;
  c.firstRock = p.run.firstrock;
  return c;
}

// The per-rock tables go straight from the results into their files; the
// design tables are small and made as text. Header rows only before any run.
void addTableJobs(const Project& p, const fs::path& d, const ExportOptions& o, std::vector<Job>& jobs) {
  const auto text = [&](const char* name, std::function<std::string()> make) {
    jobs.push_back({name, [&d, name, make](FileOutcome& e) { return writeText(d / name, make(), e); }});
  };
  text("summary.csv", [&p] { return summaryCsv(p); });
  text("runout.csv", [&p] { return runoutCsv(p); });
  jobs.push_back({"rocks.csv", [&p, &d](FileOutcome& e) {
                    const RunTableContext c = tableContext(p);
                    return writeFile(
                        d / "rocks.csv",
                        [&](std::ostream& out) {
                          writeRocksCsv(out, p.results, p.results.rocks(), c);
                          return static_cast<bool>(out);
                        },
                        e);
                  }});
  if (o.trajectories)
    jobs.push_back({"trajectories.csv", [&p, &d](FileOutcome& e) {
                      return writeFile(
                          d / "trajectories.csv",
                          [&](std::ostream& out) {
                            writeTrajectoriesCsv(out, p.results, p.results.rocks(), p.run.settings.dt, p.run.firstrock);
                            return static_cast<bool>(out);
                          },
                          e);
                    }});
  const DesignRecord& design = p.design;
  text("design.csv", [&design] { return designCsv(design.points); });
  text("envelopes.csv", [&design] { return envelopesCsv(design.envelopes); });
  text("nets.csv", [&design] { return netsCsv(design.nets); });
  text("net_impacts.csv", [&design, &p] { return netImpactsCsv(design.netEvents, p.run.firstrock); });
  if (design.timestepCheck.available)
    text("timestep_check.csv", [&design] { return timestepCheckCsv(design.timestepCheck); });
  // With sources and rock types: how far each source's and each type's rocks ran.
  if (p.run.draws.active && !p.run.draws.sources.sources.empty())
    text("runout_by_source.csv", [&p] { return runoutBySourceCsv(p); });
  if (p.run.draws.active && !p.run.draws.sources.populations.empty()) {
    text("runout_by_rock_type.csv", [&p] { return runoutByRockTypeCsv(p); });
    if (!p.design.points.empty()) text("design_by_rock_type.csv", [&p] { return designByRockTypeCsv(p); });
  }
}

void addPictureJobs(Project& p, const fs::path& d, const ExportOptions& o, std::vector<Job>& jobs) {
  if (p.run.slope.nslopepoints == 0) return;  // no slope: nothing to picture
  const auto wants = [&o](const char* group) { return o.pictures.count(group) > 0; };
  const auto picture = [&](const std::string& name, std::function<bool(const PictureFile&)> draw) {
    jobs.push_back({name, [&d, name, draw](FileOutcome& e) { return draw(PictureFile{d / name, e}); }});
  };
  if (wants("runplot")) picture("runplot.svg", [&p](const PictureFile& f) { return runPlotSvg(p, f); });
  if (wants("runout")) picture("runout.svg", [&p](const PictureFile& f) { return runoutSvg(p, f); });
  if (wants("runout") && p.run.draws.active && !p.run.draws.sources.populations.empty())
    picture("runout_mass.svg", [&p](const PictureFile& f) { return runoutMassSvg(p, f); });
  if (wants("zones")) {
    picture("zone_max.svg", [&p](const PictureFile& f) { return zoneSvg(p, ZoneVariant::Maximum, f); });
    picture("zone_min.svg", [&p](const PictureFile& f) { return zoneSvg(p, ZoneVariant::Minimum, f); });
  }
  if (wants("histograms")) {
    for (Quantity q : {Quantity::Vertical, Quantity::Horizontal, Quantity::Angular, Quantity::Absolute,
                       Quantity::Energy})
      for (int point = 1; point <= 5; ++point) {
        // Only the points some rock passed have a histogram: the progress
        // counts the files that are written.
        const AnalysisSummary& sum = p.summary;
        if (!sum.available || !sum.ncrossings.has(point) || sum.ncrossings(point) == 0) continue;
        const HistogramMember m = *histogramMember(q, point);
        picture("histogram_" + std::string(quantityKey(q)) + "_" + std::to_string(point) + ".svg",
                [&p, m](const PictureFile& f) { return histogramSvg(p, m, f); });
      }
    for (size_t i = 0; i < p.design.points.size(); ++i)
      picture("histogram_bounce_" + std::to_string(p.design.points[i].point) + ".svg",
              [&p, i](const PictureFile& f) { return bounceHistogramSvg(p.design.points[i], f); });
  }
  const DesignRecord& design = p.design;
  if (wants("envelopes") && design.available && design.xslope.size() >= 2 && !design.envelopes.empty())
    picture("envelopes.svg", [&p](const PictureFile& f) { return envelopesSvg(p, f); });
}

// The names of the files of the earlier exports into d, from its list (a
// link planted under the list's name is not read).
std::vector<std::string> listedFiles(const fs::path& d) {
  std::vector<std::string> out;
  std::error_code ec;
  if (!fs::is_regular_file(fs::symlink_status(d / kResultsListName, ec))) return out;
  std::string bytes, reason;
  if (!readWholeFile((d / kResultsListName).string(), 1 << 20, bytes, reason)) return out;
  size_t at = 0;
  while (at < bytes.size()) {
    size_t end = bytes.find('\n', at);
    if (end == std::string::npos) end = bytes.size();
    std::string name = bytes.substr(at, end - at);
    // Only plain names in the folder itself: the list cannot send a removal elsewhere.
    if (!name.empty() && name.find('/') == std::string::npos && name != "." && name != ".." && name[0] != '.')
      out.push_back(std::move(name));
    at = end + 1;
  }
  return out;
}

bool writeList(const fs::path& d, const std::vector<std::string>& names, std::string& error) {
  std::string text;
  for (const std::string& n : names) text += n + "\n";
  std::string reason;
  if (replaceFile((d / kResultsListName).string(), text, reason)) return true;
  error = (d / kResultsListName).string() + " could not be written: " + reason;
  return false;
}

// Temporary files that exports of earlier versions, killed on the way, left
// in the folder itself: .NAME.tmp-PID-N of one of our names, PID and N all
// digits, of a process no longer running. Nothing else is touched.
void removeDeadTemporaries(const fs::path& d, const std::set<std::string>& names) {
  std::vector<std::string> found;
  if (DIR* dir = ::opendir(d.c_str())) {  // not a directory_iterator, which cannot fail on allocation
    while (const dirent* e = ::readdir(dir)) found.emplace_back(e->d_name);
    ::closedir(dir);
  }
  for (const std::string& f : found) {
    const size_t tmp = f.rfind(".tmp-");
    if (f.size() < 2 || f[0] != '.' || tmp == std::string::npos || !names.count(f.substr(1, tmp - 1))) continue;
    const char* digits = f.c_str() + tmp + 5;
    char* dash = nullptr;
    const long pid = std::strtol(digits, &dash, 10);
    if (dash == digits || *dash != '-' || !dash[1] || pid <= 0 || pid == static_cast<long>(::getpid())) continue;
    if (!std::all_of(static_cast<const char*>(dash) + 1, f.c_str() + f.size(), [](char c) { return c >= '0' && c <= '9'; })) continue;
    if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
    ::unlink((d / f).c_str());
  }
}

// How the jobs of an export went: stoppedAt is the first job not written
// (the one that failed, or the one before which the export was cancelled),
// the number of jobs when all went well, with error its reason.
struct ExportRun {
  size_t stoppedAt = 0;
  std::string error;
};

// The number of files written at the same time. The pictures of paths refer
// to the stored steps instead of copying them, so the large files, the
// slowest of an export, can all go at once.
size_t exportWorkers(int asked) {
  if (asked > 0) return static_cast<size_t>(asked);
  return std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 8);
}

// Runs the jobs, several at a time, each on a thread of its own. progress
// is told before a job begins, in order, as when they ran one after the
// other. The files take their names in the order of the jobs: a job whose
// contents are made waits for those before it, and is abandoned when one of
// them failed, so that the folder holds what a run one file at a time would
// have left: the files before the first failure and none after it. The
// names of the files written go into written, in order.
ExportRun runJobs(const std::vector<Job>& jobs, const ExportOptions::Progress& progress, int asked,
                  std::vector<std::string>& written) {
  const size_t n = jobs.size(), workers = exportWorkers(asked);
  std::mutex mu;
  std::condition_variable changed;
  std::vector<FileOutcome> outcomes(n);
  std::vector<char> ended(n, 0);
  std::vector<std::exception_ptr> thrown(n);
  size_t running = 0, settled = 0;  // settled: jobs 0..settled-1 have all ended
  size_t failed = n;  // the first job that failed
  std::vector<std::thread> threads;

  const auto finish = [&](size_t i, bool good, std::exception_ptr e) {
    std::lock_guard lock(mu);
    ended[i] = 1;
    if ((!good || e) && !outcomes[i].abandoned) failed = std::min(failed, i);
    thrown[i] = std::move(e);
    while (settled < n && ended[settled]) ++settled;
    --running;
    changed.notify_all();
  };
  for (size_t i = 0; i < n; ++i)
    outcomes[i].mayKeep = [&, i] {
      std::unique_lock lock(mu);
      changed.wait(lock, [&] { return settled >= i || failed < i; });
      return failed > i;
    };

  ExportRun run{n, {}};
  const auto dispatch = [&] {
    for (size_t i = 0; i < n; ++i) {
      {
        std::unique_lock lock(mu);
        changed.wait(lock, [&] {
          if (failed < n) return true;
          if (jobs[i].afterAll) return settled == i;
          return running < workers;
        });
        if (failed < n) return;
      }
      if (jobs[i].afterAll) {
        written.clear();
        for (size_t j = 0; j < i; ++j)
          if (outcomes[j].wrote) written.push_back(jobs[j].name);
      }
      if (progress && !progress(static_cast<int>(i), static_cast<int>(n), jobs[i].name)) {
        run = {i, "The export was cancelled"};
        return;
      }
      {
        std::lock_guard lock(mu);
        ++running;
      }
      const auto job = [&, i] {
        try {
          finish(i, jobs[i].write(outcomes[i]), nullptr);
        } catch (...) {
          finish(i, false, std::current_exception());
        }
      };
      try {
        threads.emplace_back(job);
      } catch (const std::system_error&) {
        // No thread to be had (a process at its limit): this one writes
        // the file, once those running before it are done.
        {
          std::unique_lock lock(mu);
          changed.wait(lock, [&] { return running == 1; });
        }
        job();
      }
    }
  };
  const auto joinAll = [&threads] {
    for (std::thread& t : threads) t.join();
  };
  try {
    dispatch();
  } catch (...) {  // out of progress: the files begun are finished first
    joinAll();
    throw;
  }
  joinAll();
  // The first job that failed stops the export, before a cancel after it;
  // the jobs after it are as if never begun, an exception of theirs too.
  if (failed < n && failed <= run.stoppedAt) {
    if (thrown[failed]) std::rethrow_exception(thrown[failed]);
    run = {failed, outcomes[failed].error};
  }
  written.clear();
  for (size_t j = 0; j < std::min(run.stoppedAt, n); ++j)
    if (outcomes[j].wrote) written.push_back(jobs[j].name);
  return run;
}

std::string namesText(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
  return out;
}

}  // namespace

std::string summaryCsv(const Project& p) {
  std::string out = "point,x_m,passages,maxvx_m_s,minvx_m_s,maxvy_m_s,minvy_m_s,maxw_rad_s,minw_rad_s,maxvabs_m_s,minvabs_m_s,maxke_kj,minke_kj\n";
  const AnalysisSummary& s = p.summary;
  if (!s.available) return out;
  for (int i = s.ncrossings.lo(); i <= s.ncrossings.hi() && i < static_cast<int>(s.texts.size()); ++i) {
    out += std::to_string(i) + "," + generalText(s.xpoint(i)) + "," + std::to_string(s.ncrossings(i));
    // A point no rock passed leaves its cells empty, as every other table
    // does (the window says "No data").
    const bool passed = s.ncrossings(i) > 0;
    for (int row = txtmaxxvelocity; row <= txtminke; ++row)
      out += "," + (passed ? s.texts[static_cast<size_t>(i)][static_cast<size_t>(row)] : std::string());
    out += "\n";
  }
  return out;
}

std::string runoutCsv(const Project& p) {
  std::string out = "bin,from_m,to_m,count,abandoned\n";
  const auto bins = runoutBins(p);
  if (!bins) return out;
  for (int b = 1; b <= bins->nb(); ++b) {
    const auto i = static_cast<size_t>(b - 1);
    out += std::to_string(b) + "," + generalText(bins->from(b)) + "," + generalText(bins->to(b)) + "," +
           std::to_string(bins->count[i]) + "," + std::to_string(bins->count5[i]) + "\n";
  }
  return out;
}

bool parsePictureChoice(const std::string& text, std::set<std::string>& pictures, std::string& error) {
  pictures.clear();
  if (text == "none") return true;
  if (text == "all") {
    pictures.insert(std::begin(kPictureGroups), std::end(kPictureGroups));
    return true;
  }
  std::string known;
  for (const char* g : kPictureGroups) known += (known.empty() ? "" : ", ") + std::string(g);
  size_t at = 0;
  while (at <= text.size()) {
    size_t end = text.find(',', at);
    if (end == std::string::npos) end = text.size();
    const std::string name = text.substr(at, end - at);
    if (std::find(std::begin(kPictureGroups), std::end(kPictureGroups), name) == std::end(kPictureGroups)) {
      error = "unknown picture \"" + name + "\": give none, all or a comma-separated list of " + known;
      return false;
    }
    pictures.insert(name);
    at = end + 1;
  }
  return true;
}

bool checkResultsFolder(const std::string& dir, std::string& error) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec || !fs::is_directory(dir)) {
    error = "Cannot create the folder " + dir + (ec ? ": " + ec.message() : "");
    return false;
  }
  // A file made and removed again: the folder takes new files.
  const fs::path probe = fs::path(dir) / (".cragwend-probe-" + std::to_string(::getpid()));
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) {
    error = "Cannot write into the folder " + dir + ": " + std::strerror(errno);
    return false;
  }
  ::close(fd);
  ::unlink(probe.c_str());
  return true;
}

bool writeResultsFiles(Project& p, const std::string& dir, const ExportOptions& options, std::string& error) {
  OutputFolder own;
  OutputFolder& folder = options.folder ? *options.folder : own;
  if (!folder.locked() && !folder.lock(dir, error)) return false;
  if (!folder.beginSet(error)) return false;
  // The set is written whole into the staging folder, beside the old one.
  const fs::path d(folder.staging());
  std::vector<Job> jobs;
  addTableJobs(p, d, options, jobs);
  addPictureJobs(p, d, options, jobs);
  for (const auto& extra : options.extraFiles)
    jobs.push_back({extra.first, [&d, &extra](FileOutcome& e) { return writeFile(d / extra.first, extra.second, e); }});
  std::vector<std::string> written;
  if (options.record) {
    jobs.push_back({"run.json", [&](FileOutcome& e) {
                      return writeText(d / "run.json", runJson(*options.record, p.design.endModes), e);
                    }});
    // Last, so that it shows the pictures this export wrote.
    jobs.push_back({"report.html",
                    [&](FileOutcome& e) {
                      const std::set<std::string> pictures(written.begin(), written.end());
                      std::set<std::string> svgs;
                      for (const std::string& f : pictures)
                        if (f.ends_with(".svg")) svgs.insert(f);
                      return writeText(d / "report.html", reportHtml(p, *options.record, svgs), e);
                    },
                    true});
  }

  const fs::path target(folder.dir());
  const std::vector<std::string> earlier = listedFiles(target);
  std::set<std::string> ours(earlier.begin(), earlier.end());
  for (const Job& j : jobs) ours.insert(j.name);
  removeDeadTemporaries(target, ours);
  // A folder of the user's where a file of the set goes is not replaced.
  for (const Job& j : jobs) {
    std::error_code ec;
    if (fs::is_directory(fs::symlink_status(target / j.name, ec))) {
      folder.discard();
      error = (fs::path(dir) / j.name).string() + " could not be written: it is a folder, not a file. Nothing in " +
              dir + " was changed.";
      return false;
    }
  }

  const ExportRun run = runJobs(jobs, options.progress, options.workers, written);
  if (run.stoppedAt < jobs.size()) {
    folder.discard();
    error = run.error;
    std::vector<std::string> missing;
    for (size_t j = run.stoppedAt; j < jobs.size(); ++j) missing.push_back(jobs[j].name);
    error += ". Nothing in " + dir + " was changed: it holds the results of the earlier run, if any (" +
             namesText(missing) + (missing.size() == 1 ? " was" : " were") + " not written for this run).";
    return false;
  }
  if (options.progress) options.progress(static_cast<int>(jobs.size()), static_cast<int>(jobs.size()), {});
  if (!writeList(d, written, error)) {
    folder.discard();
    return false;
  }
  ours.insert(kResultsListName);
  const auto isOurs = [&ours](const std::string& name) { return ours.count(name) > 0; };
  if (folder.commit(isOurs, error)) return true;
  folder.discard();
  return false;
}

bool writeResultsFiles(Project& p, const std::string& dir, std::string& error) {
  ExportOptions o;
  o.trajectories = true;
  return writeResultsFiles(p, dir, o, error);
}

}  // namespace cragwend
