// Export of the last run's results into a folder: summary.csv (one row per
// analysis point, the summary window's texts), runout.csv (the run-out
// bins) and SVG pictures of the run plot, the run-out distribution, both
// zones of influence and every histogram that has data. Beside them the
// per-rock tables (rocks.csv, trajectories.csv) and the design outputs:
// design.csv, envelopes.csv, nets.csv, net_impacts.csv, the bounce height
// histograms and envelopes.svg.
#pragma once

#include <string>

namespace cragwend {

struct Project;

// The header and rows of summary.csv: point,x,passages then the maximum and
// minimum of vx, vy, w, vabs and ke, as the summary window shows them
// ("No data" included). Header only before any run with analysis points.
std::string summaryCsv(const Project& p);

// The header and rows of runout.csv: bin,from,to,count,abandoned, one row
// per 5 m bin. Header only without a slope.
std::string runoutCsv(const Project& p);

// Writes the two tables and the pictures into dir (created when missing).
// Each file is written to a temporary name and renamed when complete; the
// files are made and written one at a time, the large ones streamed, so a
// run of many rocks never holds its output whole.
// The pictures are drawn on surfaces of their own, so the project's windows
// keep what they show. False with a message in error when a file cannot be
// written.
bool writeResultsFiles(Project& p, const std::string& dir, std::string& error);

}  // namespace cragwend
