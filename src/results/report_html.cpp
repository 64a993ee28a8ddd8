// SPDX-License-Identifier: GPL-3.0-or-later
// The report page; see report_html.h. Numbers are the general number texts
// the windows and the tables show, so a value read on the page can be found
// again in the files.
#include "results/report_html.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "base/distributions.h"
#include "base/html_table.h"
#include "base/markup.h"
#include "base/number_text.h"
#include "model/project.h"
#include "model/rock_shapes.h"
#include "results/design_values.h"
#include "results/end_modes.h"
#include "results/net_statistics.h"
#include "results/population_results.h"
#include "results/run_record.h"
#include "results/timestep_check.h"

namespace cragwend {

namespace {

// Text joined into the markup by hand goes through here: the edits, the title, the advice and the
// cells of the time-step rows. Cells handed to htmlTable go in as they are, so escaping them here
// as well would be a second layer.
std::string esc(const std::string& s) { return markupEscaped(s); }

// Takes a float, so double values such as a share or a density are cast down first and print with
// single-precision digits. Values held as doubles that need their own form go through
// designNumberText instead.
std::string num(float v) { return generalText(v); }

// The columns a table on an A4 page holds at the wide tables' type size.
constexpr std::size_t kPrintColumns = 13;

// A wide table as tables of at most kPrintColumns columns, each led by the
// first column (the row's name), so that a printed page shows every column.
std::string splitTable(const std::vector<std::string>& head, const std::vector<std::vector<std::string>>& rows,
                       const char* cls) {
  // Up to 13 columns, the name column included, stay one table.
  if (head.size() <= kPrintColumns) return htmlTable(head, rows, cls);
  std::string out;
  // Column 0 is repeated in each part, so a step covers 12 further columns. A head of 30 columns
  // gives columns 1-12, 13-24 and 25-29, which are tables of 13, 13 and 6 columns.
  for (std::size_t from = 1; from < head.size(); from += kPrintColumns - 1) {
    const std::size_t to = std::min(head.size(), from + kPrintColumns - 1);
    std::vector<std::string> h{head[0]};
    h.insert(h.end(), head.begin() + static_cast<std::ptrdiff_t>(from), head.begin() + static_cast<std::ptrdiff_t>(to));
    std::vector<std::vector<std::string>> part;
    for (const auto& row : rows) {
      // Rows may be shorter than the head: an empty row gets a blank name, and cells past its end
      // are filled with blanks so that every part keeps its full width.
      std::vector<std::string> r{row.empty() ? std::string() : row[0]};
      for (std::size_t c = from; c < to; ++c) r.push_back(c < row.size() ? row[c] : std::string());
      part.push_back(std::move(r));
    }
    out += htmlTable(h, part, cls);
  }
  return out;
}

// Works for any column description with a caption member; both designColumns() and netColumns() go
// through it.
template <class Column>
std::vector<std::string> captions(const std::vector<Column>& columns) {
  std::vector<std::string> out;
  for (const Column& c : columns) {
    std::string s = c.caption;
    // A caption may hold line breaks; on the page they become spaces.
    std::replace(s.begin(), s.end(), '\n', ' ');
    out.push_back(s);
  }
  return out;
}

std::string runRecordSection(const Project& p, const RunRecord& r) {
  const std::vector<std::vector<std::string>> rows{
      {"Project", r.project.empty() ? "(new project)" : r.project},
      {"Project SHA-256", r.projectSha256.empty() ? "-" : r.projectSha256},
      {"Program version", r.version},
      {"Random seed", r.seed ? std::to_string(*r.seed) : "the default sequence"},
      {"Threads", std::to_string(r.threads)},
      {"Rocks", std::to_string(r.rocksDropped) + " dropped of " + std::to_string(r.rocksAsked)},
      {"Started (UTC)", r.startTime},
      {"Time increment (s)", num(p.run.settings.dt)},
      {"Max Array Size", std::to_string(p.run.settings.maxarray)}};
  // The empty head leaves this table without captions; the "record" style makes its first column
  // bold to serve as row names instead.
  std::string out = "<h2>Run</h2>\n" + htmlTable({}, rows, "record");
  if (!r.edits.empty()) {
    out += "<p>Edits applied before the run, in order:</p><ol>";
    for (const std::string& e : r.edits) out += "<li><code>" + esc(e) + "</code></li>";
    out += "</ol>\n";
  }
  return out;
}

// The rock's outline as an inline SVG, scaled to 120 pixels.
std::string rockPicture(const RockBody& b) {
  // The count is capped at the polygon's capacity so that the loops below do not read past it.
  // Fewer than two points make no outline, and the empty result simply leaves the picture out of
  // the row.
  const int n = std::min<int>(b.nrockpoints, kPolygonCapacity);
  if (n < 2) return {};
  // The largest coordinate by magnitude, over x and y together. One scale for both axes keeps the
  // rock's proportions.
  float extent = 0;
  for (int j = 1; j <= n; ++j) extent = std::max({extent, std::abs(b.xrock(j)), std::abs(b.yrock(j))});
  // With every point at the origin the extent is 0, and the scaling below would divide by it.
  if (!(extent > 0)) return {};
  std::string points;
  // The rock's own origin lands at pixel 60,60, where the dot is drawn, and the outline reaches at
  // most 55 pixels from it, leaving a 5-pixel border. SVG's y runs downwards, hence the minus:
  // with an extent of 0.5, the point (0.5, -0.25) is drawn at 115, 87.5.
  for (int j = 1; j <= n; ++j)
    points += num(60 + 55 * b.xrock(j) / extent) + "," + num(60 - 55 * b.yrock(j) / extent) + " ";
  return "<svg class=\"rock\" width=\"120\" height=\"120\" viewBox=\"0 0 120 120\"><polygon points=\"" + points +
         "\" fill=\"#d8d8d8\" stroke=\"#000\"/><circle cx=\"60\" cy=\"60\" r=\"2\"/></svg>";
}

std::string inputsSection(const Project& p) {
  const RunState& r = p.run;
  const SlopeState& s = r.slope;
  std::string out = "<h2>Inputs</h2>\n<h3>Slope points</h3>\n";
  std::vector<std::vector<std::string>> points;
  // Ends at the first point missing from either array, even if nslopepoints promises more.
  for (int i = 1; i <= s.nslopepoints && s.xslope.has(i) && s.yslope.has(i); ++i)
    points.push_back({std::to_string(i), num(s.xslope(i)), num(s.yslope(i))});
  out += htmlTable({"Point", "x (m)", "y (m)"}, points);
  out += "<h3>Segments</h3>\n";
  std::vector<std::vector<std::string>> segs;
  // A segment is listed as long as it has an en; deviations and the other coefficients that are
  // not set show as 0. The et is stored with the opposite sign to the one shown, so a stored -0.85
  // prints as 0.85.
  for (int k = 1; k <= s.nsegments && s.enslope.has(k); ++k)
    segs.push_back({std::to_string(k), num(s.enslope(k)), num(s.endev.at_or_zero(k)), num(-s.etslope(k)),
                    num(s.etdev.at_or_zero(k)), num(s.rollres.at_or_zero(k)), num(s.rollresdev.at_or_zero(k)),
                    num(s.friction.at_or_zero(k)), num(s.frictiondev.at_or_zero(k)), num(s.ledgedev.at_or_zero(k))});
  out += htmlTable({"Segment", "en", "+/-", "et", "+/-", "Rolling resistance", "+/-", "Friction", "+/-",
                "Ledge deviation (deg)"},
               segs);
  // Shape names are looked up for types 1 to 14; any other type reads "none" rather than indexing
  // outside the names. The outline count is one less than nrockpoints, held at 0 so that a rock
  // without points does not show -1.
  const RockBody& b = r.rock;
  out += "<h3>Rock</h3>\n<div class=\"rockrow\">" + rockPicture(b) +
         htmlTable({},
               {{"Shape", b.rocktype >= 1 && b.rocktype <= 14 ? kShapeNames[b.rocktype] : std::string("none")},
                {"Area (m2)", num(b.rockarea)},
                {"Mass (kg)", num(b.rockmass)},
                {"Moment of inertia (kg m2)", num(b.rockinertia)},
                {"Outline points", std::to_string(std::max(0, b.nrockpoints - 1))}},
               "record") +
         "</div>\n";
  out += "<h3>Start</h3>\n" +
         htmlTable({"x (m)", "y (m)", "vx (m/s)", "vy (m/s)", "w (rad/s)"},
               {{num(r.start.xinitial), num(r.start.yinitial), num(r.start.vxinitial), num(r.start.vyinitial),
                 num(r.start.winitial)}});
  // Capacities are divided by 1000 for the kJ column: 500000 is shown as 500. Net numbers start at
  // 1, as the arrays do.
  std::vector<std::vector<std::string>> nets;
  for (int i = 1; i <= r.targets.nnets; ++i)
    nets.push_back({std::to_string(i), num(r.targets.xnetbase.at_or_zero(i)), num(r.targets.ynetbase.at_or_zero(i)),
                    num(r.targets.xnettop.at_or_zero(i)), num(r.targets.ynettop.at_or_zero(i)),
                    designNumberText(r.targets.netcapacity.at_or_zero(i) / 1000.0)});
  out += "<h3>Nets</h3>\n" +
         (nets.empty() ? std::string("<p>No active nets.</p>\n")
                       : htmlTable({"Net", "Base x (m)", "Base y (m)", "Top x (m)", "Top y (m)", "Capacity (kJ)"}, nets));
  // These come from the design record, not from the run state that the rest of this section reads,
  // so the list matches the points for which designSection gives values.
  std::vector<std::vector<std::string>> pts;
  for (const PointDesignValues& v : p.design.points) pts.push_back({std::to_string(v.point), num(v.x)});
  out += "<h3>Analysis points</h3>\n" +
         (pts.empty() ? std::string("<p>No analysis points.</p>\n") : htmlTable({"Point", "x (m)"}, pts));
  return out;
}

std::string endsSection(const EndModeCounts& c) {
  std::vector<std::vector<std::string>> rows;
  // The loop index is cast to RockEnd and also indexes the counts, so the enumerators must run
  // from 0 to kRockEnds - 1 without gaps.
  for (int e = 0; e < kRockEnds; ++e)
    rows.push_back({rockEndText(static_cast<RockEnd>(e)), std::to_string(c.ends[static_cast<size_t>(e)])});
  // These rows break down rocks already counted above, so adding up the whole column would count
  // them twice. Index 0 is net 1.
  for (size_t i = 0; i < c.caught.size(); ++i)
    rows.push_back({"of them caught by net " + std::to_string(i + 1), std::to_string(c.caught[i])});
  std::string out = "<h2>How the rocks ended</h2>\n" + htmlTable({"End", "Rocks"}, rows, "design");
  const std::string advice = abandonAdvice(c);
  if (!advice.empty()) out += "<p class=\"advice\">" + esc(advice) + "</p>\n";
  return out;
}

std::string designSection(const DesignRecord& d) {
  std::string out =
      "<h2>Design values at the analysis points</h2>\n<p>One sample per rock: each rock that reached the point "
      "gives the largest value it had there of each quantity (velocities and spin by magnitude). Percentiles "
      "interpolate linearly between the closest ranks; the standard deviation divides by n - 1.</p>\n";
  // The captions and the cells from designCells are matched by position alone: a column added to
  // one must be added at the same place in the other.
  std::vector<std::string> head{"Quantity"};
  for (const std::string& c : captions(designColumns())) head.push_back(c);
  for (const PointDesignValues& v : d.points) {
    out += "<h3>Analysis point " + std::to_string(v.point) + " (x = " + num(v.x) + " m)</h3>\n";
    std::vector<std::vector<std::string>> rows;
    for (DesignQuantity q : kAllDesignQuantities) {
      std::vector<std::string> row{designQuantityName(q)};
      for (const std::string& cell : designCells(v, q)) row.push_back(cell);
      rows.push_back(row);
    }
    out += htmlTable(head, rows, "design");
  }
  if (d.points.empty()) out += "<p>No analysis points.</p>\n";
  out += "<h2>Nets</h2>\n";
  std::vector<std::vector<std::string>> nets;
  // As with the design tables, netCells must give its cells in the order of netColumns. This table
  // goes through splitTable, so the net's row name leads every part.
  for (const NetStatistics& n : d.nets) nets.push_back(netCells(n));
  out += d.nets.empty() ? std::string("<p>No active nets.</p>\n") : splitTable(captions(netColumns()), nets, "design wide");
  return out;
}

// The time-step check, when one was made: the settings and ends of both
// runs, then for every analysis point and quantity and every net the rocks
// and the 95th percentile at dt and at dt / 2, the rows that moved beyond
// the limit marked, and the warning that names them.
std::string timestepSection(const TimestepCheck& c) {
  // An empty string lets reportHtml append this section without asking whether a check was made.
  if (!c.available) return {};
  const std::string dt = num(c.dt) + " s", half = num(c.halfDt) + " s";
  std::string out = "<h2>Time-step check</h2>\n<p>Time-step check: " + esc(timestepCheckLine(c)) +
                    " timestep_check.csv holds every design value of both runs.</p>\n";
  // Gives three cells: the value at dt, at dt / 2, and the difference. A value or difference that
  // does not exist becomes a blank cell, not a 0, so the columns stay aligned.
  const auto cells = [](const TimestepValue& v) {
    const std::optional<double> d = differencePct(v);
    return std::vector<std::string>{v.atDt ? designNumberText(*v.atDt) : "",
                                    v.atHalfDt ? designNumberText(*v.atHalfDt) : "", d ? designNumberText(*d) : ""};
  };
  std::vector<std::vector<std::string>> run;
  // First pass: the values of the run as a whole. The second pass below skips them and takes the
  // rest.
  for (const TimestepValue& v : c.values) {
    if (v.table != TimestepTable::Run) continue;
    std::vector<std::string> row{timestepValueName(v)};
    for (std::string& cell : cells(v)) row.push_back(std::move(cell));
    run.push_back(row);
  }
  out += htmlTable({"", "At " + dt, "At " + half, "Difference (%)"}, run, "design");
  // Built by hand because single rows carry a class of their own, while htmlTable is given one
  // class for the whole table. The cells therefore need escaping here.
  std::string rows;
  // The latest rock count met on the way through the values. A count must stand before the 95th
  // percentile it belongs to, or that row's rock cells stay blank.
  const TimestepValue* rocks = nullptr;
  for (const TimestepValue& v : c.values) {
    if (v.table == TimestepTable::Run) continue;
    if (v.statistic == "rocks" || v.statistic == "reached") rocks = &v;
    if (v.statistic != "p95") continue;
    const std::string name = timestepValueName(v);
    // Drops the last part of the name, since the column heads already say 95%: "A, B, C" becomes
    // "A, B". A name without a comma is kept whole.
    std::vector<std::string> row{name.substr(0, name.rfind(", "))};
    // The remembered count may belong to another item or table; then two blanks take its place,
    // keeping the row at six cells.
    if (rocks && rocks->item == v.item && rocks->table == v.table) {
      row.push_back(rocks->atDt ? designNumberText(*rocks->atDt) : "");
      row.push_back(rocks->atHalfDt ? designNumberText(*rocks->atHalfDt) : "");
    } else {
      row.insert(row.end(), {"", ""});
    }
    for (std::string& cell : cells(v)) row.push_back(std::move(cell));
    rows += std::string("<tr") + (overLimit(v) ? " class=\"moved\"" : "") + ">";
    for (const std::string& cell : row) rows += "<td>" + esc(cell) + "</td>";
    rows += "</tr>\n";
  }
  if (!rows.empty())
    out += "<table class=\"design\"><thead><tr><th>Value</th><th>Rocks at " + esc(dt) + "</th><th>Rocks at " +
           esc(half) + "</th><th>95% at " + esc(dt) + "</th><th>95% at " + esc(half) +
           "</th><th>Difference (%)</th></tr></thead><tbody>\n" + rows + "</tbody></table>\n";
  // The verdict is printed either way; a warning only decides whether it gets the advice bar.
  const bool warns = !timestepWarning(c).empty();
  out += std::string("<p") + (warns ? " class=\"advice\"" : "") + ">" + esc(timestepVerdict(c)) + "</p>\n";
  return out;
}

// The sources and rock types of a run that had them, and the design values
// of each rock type's rocks: the rocks that reached each point and the 95th
// percentile and largest energy and bounce height among them.
std::string sourcesSection(const Project& p) {
  const DrawState& d = p.run.draws;
  if (!d.active) return {};
  std::string out = "<h2>Sources and rock types</h2>\n";
  if (!d.sources.sources.empty()) {
    std::vector<std::vector<std::string>> rows;
    for (size_t i = 0; i < d.sources.sources.size(); ++i) {
      const RockSource& s = d.sources.sources[i];
      std::string pts;
      // Points are joined as x,y pairs with a space between them, for example "10,25 12,25".
      for (const SourcePoint& q : s.points) pts += (pts.empty() ? "" : " ") + num(static_cast<float>(q.x)) + "," +
                                                 num(static_cast<float>(q.y));
      rows.push_back({std::to_string(i + 1), pts, num(static_cast<float>(s.share)), spreadText(s.vx), spreadText(s.vy),
                      spreadText(s.w)});
    }
    out += htmlTable({"Source", "Points x,y (m)", "Share (%)", "vx (m/s)", "vy (m/s)", "Spin (rad/s)"}, rows, "design");
  }
  if (!d.sources.populations.empty()) {
    std::vector<std::vector<std::string>> rows;
    for (size_t i = 0; i < d.sources.populations.size(); ++i) {
      const RockPopulation& r = d.sources.populations[i];
      const std::string size = r.size == RockPopulation::Size::Scale  ? "scale " + spreadText(r.scale)
                               : r.size == RockPopulation::Size::Mass ? "mass (kg) " + spreadText(r.mass)
                                                                      : std::string("exact");
      // An unknown type leaves the shape blank here, where the inputs table says "none".
      rows.push_back({std::to_string(i + 1), r.rocktype >= 1 && r.rocktype <= 14 ? kShapeNames[r.rocktype] : "",
                      num(static_cast<float>(r.density)), num(static_cast<float>(r.share)), size});
    }
    out += htmlTable({"Rock type", "Shape", "Density (kg/m^3)", "Share (%)", "Size"}, rows, "design");
  }
  const auto byType = designByRockType(p);
  if (!byType.empty()) {
    out += "<h3>Design values by rock type</h3>\n";
    std::vector<std::vector<std::string>> rows;
    // The outer index is the rock type, so t + 1 matches the numbers in the table of rock types
    // above.
    for (size_t t = 0; t < byType.size(); ++t)
      for (const PointDesignValues& v : byType[t]) {
        const SampleStats& ke = v.of(DesignQuantity::Energy);
        const SampleStats& h = v.of(DesignQuantity::BounceHeight);
        // With no samples the statistics mean nothing, so the cell is left blank. Energy and
        // bounce height are each tested by their own count, while the "Rocks reached" column shows
        // the energy count.
        auto cell = [](const SampleStats& s, double x) { return s.count > 0 ? designNumberText(x) : std::string(); };
        rows.push_back({std::to_string(t + 1), std::to_string(v.point), std::to_string(ke.count), cell(ke, ke.p95),
                        cell(ke, ke.max), cell(h, h.p95), cell(h, h.max)});
      }
    out += htmlTable({"Rock type", "Point", "Rocks reached", "Energy 95% (kJ)", "Energy largest (kJ)",
                  "Bounce 95% (m)", "Bounce largest (m)"},
                 rows, "design");
  }
  return out;
}

std::string picturesSection(const std::set<std::string>& pictures) {
  // Fixes the order on the page, whatever order the set has. A new picture must be added here to
  // appear, unless its name begins with "histogram_".
  static const std::pair<const char*, const char*> kOrder[] = {
      {"runplot.svg", "Trajectory paths"},           {"envelopes.svg", "Envelopes along the slope"},
      {"runout.svg", "Run-out distribution"},        {"zone_max.svg", "Maximum danger area"},
      {"zone_min.svg", "Minimum danger area"},       {"runout_mass.svg", "Run-out against rock mass"}};
  std::string out;
  for (const auto& [file, caption] : kOrder)
    if (pictures.count(file))
      out += std::string("<figure><img src=\"") + file + "\" alt=\"" + caption + "\"><figcaption>" + caption +
             "</figcaption></figure>\n";
  // Histograms follow in the set's alphabetical order, so a point 10 would come before a point 2.
  for (const std::string& f : pictures)
    if (f.rfind("histogram_", 0) == 0)
      out += "<figure class=\"small\"><img src=\"" + esc(f) + "\" alt=\"" + esc(f) + "\"><figcaption>" + esc(f) +
             "</figcaption></figure>\n";
  return out.empty() ? std::string() : "<h2>Pictures</h2>\n" + out;
}

// The class names here are tied to the markup above: record, design, wide, rockrow, small, advice
// and moved. With 15 mm margins an A4 page leaves 180 mm of width, which is what the smaller type
// of table.wide and the column limit of splitTable serve.
const char* const kStyle =
    "body{font-family:'DejaVu Sans',Arial,sans-serif;font-size:10pt;margin:1.5em;color:#000}"
    "h1{font-size:16pt}h2{font-size:13pt;margin-top:1.4em;border-bottom:1px solid #888}h3{font-size:11pt}"
    "table{border-collapse:collapse;margin:0.4em 0}th,td{border:1px solid #999;padding:2px 5px;"
    "text-align:right}th{background:#eee}table.record td:first-child{text-align:left;font-weight:bold}"
    "table.record td{text-align:left}table.design td:first-child{text-align:left}"
    "table.wide{font-size:8pt}.rockrow{display:flex;gap:1em;align-items:flex-start}"
    "figure{margin:0.6em 0;page-break-inside:avoid}figure img{max-width:100%}figure.small{display:inline-block;"
    "width:45%}.advice{border-left:4px solid #c00;padding-left:0.5em}tr.moved td{background:#fdd;font-weight:bold}"
    "@media print{body{margin:0}h2{page-break-after:avoid}table,figure{page-break-inside:avoid}}"
    "@page{size:A4;margin:15mm}";

}  // namespace

// Points to constant text that lasts for the whole program; the caller does not free it.
const char* reportStyleSheet() { return kStyle; }

// Joins the sections in reading order; those without content return an empty string and vanish.
// Pictures are referred to by bare file name, so the page must stay in their folder. The export
// runs this after its other jobs have ended and passes the .svg files actually written, so no
// image points to a missing file.
std::string reportHtml(const Project& p, const RunRecord& record, const std::set<std::string>& pictures) {
  std::string out = "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>Rockfall run: " +
                    esc(record.project.empty() ? "new project" : record.project) + "</title><style>" + kStyle +
                    "</style></head><body>\n<h1>Rockfall run report</h1>\n";
  out += runRecordSection(p, record);
  out += inputsSection(p);
  out += endsSection(p.design.endModes);
  out += designSection(p.design);
  out += timestepSection(p.design.timestepCheck);
  out += sourcesSection(p);
  out += picturesSection(pictures);
  return out + "</body></html>\n";
}

}  // namespace cragwend
