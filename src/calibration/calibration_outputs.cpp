// SPDX-License-Identifier: GPL-3.0-or-later
// A calibration's files; see calibration_outputs.h. Numbers are written
// without regard to the locale: parameter values as the fields hold them,
// distances to four significant digits, positions to the millimetre.
#include "calibration/calibration_outputs.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "base/file_io.h"
#include "base/html_table.h"
#include "base/markup.h"
#include "base/number_text.h"
#include "calibration/cdf_picture.h"
#include "calibration/ks_distance.h"
#include "materials/material_library.h"
#include "results/report_html.h"
#include "results/run_record.h"

namespace cragwend {

namespace {

using Json = nlohmann::ordered_json;

std::string dText(double d) { return numberText(d, 4, true); }
// Rounded in whole millimetres before it is turned into text: 12.34567 becomes 12.346.
std::string metres(double x) { return generalText(std::round(x * 1000) / 1000); }
std::string valueText(double v) { return generalText(v); }

// A CSV field, quoted when it holds a separator, a quote or a line break.
std::string csvField(const std::string& s) {
  // A plain field is written as it is; quotes are added only where a reader would otherwise split
  // the field or the line.
  if (s.find_first_of(",\"\n\r") == std::string::npos) return s;
  std::string out = "\"";
  // Inside a quoted field a quote is written twice, so that it does not end the field.
  for (char c : s) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

// An empty field still gets its comma, so the columns after a blank cell keep their place.
std::string csvLine(const std::vector<std::string>& fields) {
  std::string out;
  for (size_t i = 0; i < fields.size(); ++i) out += (i ? "," : "") + csvField(fields[i]);
  return out + "\n";
}

// Column names and labels carry the profile's name only when there are several, which keeps the
// files of a single project short.
bool corridor(const Calibration& c) { return c.profiles().size() > 1; }

// "height_ks_d.x25", with ".PROFILE" in a corridor.
std::string passageColumn(const Calibration& c, size_t profile, const PassageFit& f) {
  // f.line counts within the lines of one profile, so the index passed must be that of the profile
  // the fit belongs to.
  const CalibrationProfile& p = c.profiles()[profile];
  std::string name = std::string(passageQuantityName(f.quantity)) + "_ks_d.x" + generalText(p.observed().lines[f.line].x);
  return corridor(c) ? name + "." + p.name() : name;
}

// "height at x = 25 m", with " (PROFILE)" in a corridor.
std::string passageLabel(const Calibration& c, size_t profile, const PassageFit& f) {
  const CalibrationProfile& p = c.profiles()[profile];
  std::string s = std::string(passageQuantityName(f.quantity)) + " at x = " +
                  generalText(p.observed().lines[f.line].x) + " m";
  return corridor(c) ? s + " (" + p.name() + ")" : s;
}

// Holds both sample sizes beside D, since the critical value follows from them. A distance equal
// to its critical value is written as not below.
Json distanceJson(const Distance& d) {
  Json j;
  j["ks_d"] = d.d;
  j["critical_value"] = d.critical;
  j["observed"] = d.observed;
  j["simulated"] = d.simulated;
  j["below_critical"] = d.below();
  return j;
}

// A missing number becomes null, so it cannot be mistaken for a measured 0.
Json optionalNumber(const std::optional<double>& v) { return v ? Json(*v) : Json(nullptr); }

std::string esc(const std::string& s) { return markupEscaped(s); }

std::string optionalText(const std::optional<double>& v) { return v ? valueText(*v) : std::string(); }

}  // namespace

std::string candidateShapeText(const Calibration& c, const Candidate& k) {
  // A negative shape means the project's own rock was used, and there is no entry in the space's
  // shapes to read.
  return k.shape >= 0 ? c.space().shapes[static_cast<size_t>(k.shape)].label : std::string("project");
}

// The heading and the rows are built separately, in the same order and under the same conditions;
// a column added to one must be added to the other at the same place.
std::string runsCsv(const Calibration& c, const CalibrationResult& r) {
  std::vector<std::string> head{"run", "stage", "shape"};
  for (const SpaceParameter& p : c.space().parameters) head.push_back(p.name);
  for (const char* h : {"ks_d", "accepted", "p50_m", "p95_m", "holdout_ks_d", "loss"}) head.push_back(h);
  const bool many = corridor(c);
  if (many)
    for (const CalibrationProfile& p : c.profiles())
      for (const char* h : {"ks_d.", "p50_m.", "p95_m.", "holdout_ks_d."}) head.push_back(h + p.name());
  // The first candidate can speak for all, because fitOf() derives the passages from the
  // observations, which do not change between runs. Without candidates the file is only a heading
  // without passage columns.
  if (!r.candidates.empty())
    for (size_t k = 0; k < r.candidates.front().profiles.size(); ++k)
      for (const PassageFit& f : r.candidates.front().profiles[k].passages)
        if (f.fit.observed > 0) head.push_back(passageColumn(c, k, f));
  std::string out = csvLine(head);
  for (const Candidate& k : r.candidates) {
    std::vector<std::string> row{std::to_string(k.run), stageText(k.stage), candidateShapeText(c, k)};
    for (double v : k.values) row.push_back(valueText(v));
    row.push_back(dText(k.ksD()));
    row.push_back(k.accepted ? "1" : "0");
    // Percentiles of different slopes have no common value, so in a corridor these two cells stay
    // blank and the columns of each profile hold them. D and loss are sums and are given in both
    // cases.
    row.push_back(many ? "" : metres(k.profiles[0].p50));
    row.push_back(many ? "" : metres(k.profiles[0].p95));
    row.push_back(k.holdoutD() ? dText(*k.holdoutD()) : "");
    row.push_back(dText(k.loss));
    // Four cells per profile, matching the four names per profile in the heading.
    if (many)
      for (const ProfileFit& f : k.profiles) {
        row.push_back(dText(f.stops.d));
        row.push_back(metres(f.p50));
        row.push_back(metres(f.p95));
        row.push_back(f.holdout ? dText(f.holdout->d) : "");
      }
    // The same test as in the heading: a quantity that is only held out has no column, and a cell
    // for it would shift all that follow.
    for (const ProfileFit& f : k.profiles)
      for (const PassageFit& pf : f.passages)
        if (pf.fit.observed > 0) row.push_back(dText(pf.fit.d));
    out += csvLine(row);
  }
  return out;
}

// Gives the accepted span beside the range searched, so a reader can see whether accepted values
// reach an end of the range and might go on beyond it.
std::string rangesCsv(const Calibration& c, const CalibrationResult& r) {
  std::string out = csvLine({"parameter", "best", "min_accepted", "max_accepted", "identified", "range_min",
                             "range_max", "scan_span"});
  const std::vector<SampleRange> full = c.fullRanges();
  for (size_t k = 0; k < r.ranges.size(); ++k) {
    const ParameterRange& g = r.ranges[k];
    // ParameterRange::best is 0 until there is a best candidate, so it is left blank then instead
    // of being written as a value.
    out += csvLine({c.space().parameters[k].name, r.bestCandidate() ? valueText(g.best) : "",
                    optionalText(g.minAccepted), optionalText(g.maxAccepted), identifiedText(g.identified),
                    valueText(full[k].lo), valueText(full[k].hi), g.scanSpan ? dText(*g.scanSpan) : ""});
  }
  return out;
}

// The same figures as rangesCsv(), laid out as aligned text; a dash stands for what is missing, so
// that no column looks empty.
std::string rangesTable(const Calibration& c, const CalibrationResult& r) {
  std::vector<std::vector<std::string>> rows{{"parameter", "best", "accepted from", "to", "range", "scan span",
                                              "identified"}};
  const std::vector<SampleRange> full = c.fullRanges();
  for (size_t k = 0; k < r.ranges.size(); ++k) {
    const ParameterRange& g = r.ranges[k];
    rows.push_back({c.space().parameters[k].name, r.bestCandidate() ? valueText(g.best) : "-",
                    g.minAccepted ? valueText(*g.minAccepted) : "-", g.maxAccepted ? valueText(*g.maxAccepted) : "-",
                    valueText(full[k].lo) + " to " + valueText(full[k].hi),
                    g.scanSpan ? dText(*g.scanSpan) : "-", identifiedText(g.identified)});
  }
  std::vector<size_t> width(rows.front().size(), 0);
  // The heading is one of the rows, so a column is never narrower than its title.
  for (const auto& row : rows)
    for (size_t i = 0; i < row.size(); ++i) width[i] = std::max(width[i], row[i].size());
  std::string out;
  for (const auto& row : rows) {
    std::string line;
    for (size_t i = 0; i < row.size(); ++i) {
      line += row[i];
      // Fills up to the widest cell and adds two spaces: in a column 9 wide, "best" is followed by
      // 7. The last column is not filled, so lines do not end in blanks.
      if (i + 1 < row.size()) line += std::string(width[i] - row[i].size() + 2, ' ');
    }
    out += line + "\n";
  }
  return out;
}

std::string calibrationJson(const Calibration& c, const CalibrationResult& r) {
  // The ordered JSON type keeps keys in the order they are set, so the order of the statements
  // below is the order in the file.
  Json j;
  j["format"] = "cragwend calibration";
  j["version"] = 1;
  j["program"] = programVersion();
  j["seed"] = c.settings().seed;
  j["budget"] = c.settings().budget;
  j["runs_planned"] = r.runsPlanned;
  j["runs_done"] = r.candidates.size();
  j["stopped"] = r.stopped;
  j["rocks_per_candidate"] = c.settings().rocks;
  j["alpha"] = kCalibrationAlpha;
  j["method"] =
      "Latin hypercube over the ranges, then rounds of Latin hypercubes over the box of the accepted (or best) "
      "candidates, then a scan of each parameter over its range with the others at the best values; common random "
      "numbers (one seed for every candidate); loss: two-sample Kolmogorov-Smirnov distances summed over the "
      "profiles and passage quantities; accepted: every distance below its critical value at the level alpha";
  const Candidate* best = r.bestCandidate();
  Json profiles = Json::array();
  for (size_t k = 0; k < c.profiles().size(); ++k) {
    const CalibrationProfile& p = c.profiles()[k];
    const ProfileObservations& o = p.observed();
    Json q;
    q["name"] = p.name();
    q["stops_fitted"] = o.fitStops.size();
    q["stops_held_out"] = o.holdoutStops.size();
    // Worked out from the number of rocks in the settings, so it is there even when no candidate
    // was run. The value a candidate was judged by uses the stops actually simulated and stands
    // with its fit under "best".
    q["critical_value"] = ksCriticalValue(static_cast<int>(o.fitStops.size()), c.settings().rocks);
    if (!o.holdoutStops.empty())
      q["holdout_critical_value"] = ksCriticalValue(static_cast<int>(o.holdoutStops.size()), c.settings().rocks);
    Json lines = Json::array();
    for (const auto& line : o.lines) lines.push_back(line.x);
    q["passage_lines_m"] = lines;
    if (!o.masses.empty()) {
      // The masses are kept in the order of the rows, unlike the stops, so least and greatest have
      // to be searched for; the test above makes sure there is one to point at.
      const auto [lo, hi] = std::minmax_element(o.masses.begin(), o.masses.end());
      q["masses_kg"] = Json{{"count", o.masses.size()}, {"min", *lo}, {"max", *hi}};
    }
    Json regions = Json::object();
    // Every parameter is listed for every profile; an empty list says that it changes nothing on
    // that profile.
    for (size_t i = 0; i < c.space().parameters.size(); ++i) regions[c.space().parameters[i].name] = p.regions()[i];
    q["regions"] = regions;
    profiles.push_back(q);
  }
  j["profiles"] = profiles;
  Json obs = Json::array();
  // Rows are written as observed, not as sorted for the fit. A quantity that was not measured has
  // no key, whereas holdout is always given.
  for (const ObservedBlock& b : c.observations().rows) {
    Json o;
    o["line"] = b.line;
    if (c.observations().hasProfileColumn) o["profile"] = b.profile;
    if (b.xStop) o["x_stop_m"] = *b.xStop;
    o["holdout"] = b.holdout;
    if (b.mass) o["mass_kg"] = *b.mass;
    if (b.pointX) o["point_x_m"] = *b.pointX;
    if (b.height) o["height_m"] = *b.height;
    if (b.velocity) o["velocity_m_s"] = *b.velocity;
    if (b.energy) o["energy_kj"] = *b.energy;
    obs.push_back(o);
  }
  j["observations"] = obs;
  Json params = Json::array();
  for (const SpaceParameter& p : c.space().parameters) {
    Json q;
    q["name"] = p.name;
    // A parameter names its surface either by material or by regions; the material, when there is
    // one, is what is written.
    if (!p.material.empty()) q["material"] = p.material;
    else q["segments"] = p.segments;
    q["coefficient"] = coefficientName(p.coefficient);
    q["min"] = *p.min;
    q["max"] = *p.max;
    q["range_from_library"] = p.rangeFromLibrary;
    params.push_back(q);
  }
  j["parameters"] = params;
  Json shapes = Json::array();
  // The count is 0 for every shape when the result has none yet, instead of reading past the end
  // of the list.
  for (size_t i = 0; i < c.space().shapes.size(); ++i)
    shapes.push_back(Json{{"shape", c.space().shapes[i].label},
                          {"accepted", i < r.acceptedByShape.size() ? r.acceptedByShape[i] : 0}});
  j["shapes"] = shapes;
  j["accepted"] = r.accepted;
  if (best) {
    Json b;
    b["run"] = best->run;
    b["stage"] = stageText(best->stage);
    b["shape"] = candidateShapeText(c, *best);
    Json values = Json::object();
    // Values are keyed by parameter name, so a reader does not depend on the order of the
    // parameters.
    for (size_t i = 0; i < best->values.size(); ++i) values[c.space().parameters[i].name] = best->values[i];
    b["values"] = values;
    b["ks_d"] = best->ksD();
    b["loss"] = best->loss;
    b["accepted"] = best->accepted;
    Json fits = Json::array();
    // evaluate() adds one fit per profile in the order of profiles(), so k names the same profile
    // in both.
    for (size_t k = 0; k < best->profiles.size(); ++k) {
      const ProfileFit& f = best->profiles[k];
      Json q;
      q["name"] = c.profiles()[k].name();
      q["stops"] = distanceJson(f.stops);
      q["p50_m"] = f.p50;
      q["p95_m"] = f.p95;
      if (f.holdout) q["holdout"] = distanceJson(*f.holdout);
      Json passages = Json::array();
      for (const PassageFit& pf : f.passages) {
        Json x;
        x["statistic"] = passageLabel(c, k, pf);
        // A quantity measured only in held-out rows has a "holdout" entry and no "fit", since its
        // fit is just a filler with nothing observed.
        if (pf.fit.observed > 0) x["fit"] = distanceJson(pf.fit);
        if (pf.holdout) x["holdout"] = distanceJson(*pf.holdout);
        passages.push_back(x);
      }
      q["passages"] = passages;
      fits.push_back(q);
    }
    b["profiles"] = fits;
    j["best"] = b;
  } else {
    // Written as null, so the key is there whether or not any candidate was run.
    j["best"] = nullptr;
  }
  // How well the accepted candidates predict the rows held out of the fit.
  const bool heldOut = std::any_of(c.profiles().begin(), c.profiles().end(),
                                   [](const CalibrationProfile& p) { return !p.observed().holdoutStops.empty(); });
  // Left out altogether when no stop was held back; a count of 0 would read as a failed
  // prediction.
  if (heldOut) {
    int predicting = 0;
    for (const Candidate& k : r.candidates) {
      if (!k.accepted) continue;
      bool all = true;
      // A candidate predicts the held-out rows when its stops pass on every profile that has some;
      // a profile without them does not count against it. Held-out passage values are not looked
      // at here. If 9 of 12 accepted candidates pass, the entry holds 12 and 9.
      for (const ProfileFit& f : k.profiles) all = all && (!f.holdout || f.holdout->below());
      predicting += all;
    }
    j["holdout"] = Json{{"accepted_candidates", r.accepted}, {"predicting_it", predicting}};
  }
  Json ranges = Json::array();
  for (size_t k = 0; k < r.ranges.size(); ++k) {
    const ParameterRange& g = r.ranges[k];
    ranges.push_back(Json{{"parameter", c.space().parameters[k].name},
                          {"best", best ? Json(g.best) : Json(nullptr)},
                          {"min_accepted", optionalNumber(g.minAccepted)},
                          {"max_accepted", optionalNumber(g.maxAccepted)},
                          {"scan_span", optionalNumber(g.scanSpan)},
                          {"identified", identifiedText(g.identified)}});
  }
  j["ranges"] = ranges;
  return j.dump(2) + "\n";
}

std::string cdfSvg(const Calibration& c, const CalibrationResult& r) {
  std::vector<CdfPanel> panels;
  for (size_t k = 0; k < c.profiles().size(); ++k) {
    CdfPanel p;
    const CalibrationProfile& profile = c.profiles()[k];
    // The file is added only when the observations call the profile by another name, so the title
    // does not say the same thing twice.
    p.title = "Stop positions: " + profile.name() +
              (profile.file() != profile.name() ? " (" + profile.file() + ")" : std::string());
    p.observed = c.profiles()[k].observed().fitStops;
    p.heldOut = c.profiles()[k].observed().holdoutStops;
    // Without a finished candidate there are no best stops or bands, and the panel is made from
    // the observations alone.
    if (k < r.bestStops.size()) p.best = r.bestStops[k];
    if (k < r.bands.size()) p.band = r.bands[k];
    panels.push_back(std::move(p));
  }
  return cdfPicture(panels);
}

// Builds the page from the same results as the other files and computes no fit of its own, so its
// figures agree with theirs after rounding.
std::string calibrationReportHtml(const Calibration& c, const CalibrationResult& r) {
  const Candidate* best = r.bestCandidate();
  std::string names;
  for (const CalibrationProfile& p : c.profiles()) names += (names.empty() ? "" : ", ") + p.name();
  std::string out = "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>Rockfall calibration: " +
                    esc(names) + "</title><style>" + reportStyleSheet() +
                    "</style></head><body>\n<h1>Rockfall calibration report</h1>\n<h2>Calibration</h2>\n";
  // Totals over all profiles; the least number of fitted stops was required of each profile
  // separately.
  int fitted = 0, held = 0;
  for (const CalibrationProfile& p : c.profiles()) {
    fitted += static_cast<int>(p.observed().fitStops.size());
    held += static_cast<int>(p.observed().holdoutStops.size());
  }
  out += htmlTable({},
                   {{"Profiles", names},
                    {"Program version", programVersion()},
                    {"Observed stop positions", std::to_string(fitted) + " fitted, " + std::to_string(held) +
                                                    " held out"},
                    {"Rocks per candidate and profile", std::to_string(c.settings().rocks)},
                    {"Runs", std::to_string(r.candidates.size()) + " of " + std::to_string(r.runsPlanned) +
                                 (r.stopped ? " (stopped)" : "")},
                    {"Accepted", std::to_string(r.accepted)},
                    {"Random seed", std::to_string(c.settings().seed)},
                    {"Test", "two-sample Kolmogorov-Smirnov, level " + generalText(kCalibrationAlpha)}},
                   "record");
  out += "<p>Every candidate drops the same rocks (one seed for all), so candidates differ only by the "
         "coefficients and shape they try. A candidate is accepted when the distance D between the observed and "
         "its simulated distributions lies below the critical value for every profile and every quantity "
         "measured. A parameter is identified when, with the others at the best values, it stays accepted over "
         "at most half of its range.</p>\n";
  out += "<h3>Ranges</h3>\n";
  std::vector<std::vector<std::string>> rows;
  const std::vector<SampleRange> full = c.fullRanges();
  for (size_t k = 0; k < r.ranges.size(); ++k) {
    const ParameterRange& g = r.ranges[k];
    const SpaceParameter& p = c.space().parameters[k];
    // The mark "(library)" is explained by the paragraph that follows the table, which appears
    // only when some parameter carries it; the two belong together.
    rows.push_back({p.name, best ? valueText(g.best) : "", optionalText(g.minAccepted), optionalText(g.maxAccepted),
                    valueText(full[k].lo) + " to " + valueText(full[k].hi) + (p.rangeFromLibrary ? " (library)" : ""),
                    g.scanSpan ? dText(*g.scanSpan) : "", identifiedText(g.identified)});
  }
  out += htmlTable({"Parameter", "Best", "Accepted from", "to", "Range searched", "Scan span", "Identified"}, rows,
                   "design");
  if (std::any_of(c.space().parameters.begin(), c.space().parameters.end(),
                  [](const SpaceParameter& p) { return p.rangeFromLibrary; }))
    out += "<p class=\"advice\">Ranges marked (library) come from the material library. Published figures "
           "of lumped-mass models are starting ranges for calibration, not values for this program's contact "
           "model.</p>\n";
  if (best) {
    out += "<h3>Best candidate</h3>\n";
    std::vector<std::vector<std::string>> fits;
    for (size_t k = 0; k < best->profiles.size(); ++k) {
      const ProfileFit& f = best->profiles[k];
      const std::string name = c.profiles()[k].name();
      fits.push_back({name, "stop positions", dText(f.stops.d), dText(f.stops.critical), f.stops.below() ? "yes" : "no"});
      if (f.holdout)
        fits.push_back({name, "stop positions held out", dText(f.holdout->d), dText(f.holdout->critical),
                        f.holdout->below() ? "yes" : "no"});
      // A quantity can give two rows, fitted and held out, or only one of them, depending on which
      // rows of the observations measured it.
      for (const PassageFit& pf : f.passages) {
        if (pf.fit.observed > 0)
          fits.push_back({name, passageLabel(c, k, pf), dText(pf.fit.d), dText(pf.fit.critical),
                          pf.fit.below() ? "yes" : "no"});
        if (pf.holdout)
          fits.push_back({name, passageLabel(c, k, pf) + ", held out", dText(pf.holdout->d),
                          dText(pf.holdout->critical), pf.holdout->below() ? "yes" : "no"});
      }
    }
    out += "<p>Run " + std::to_string(best->run) + " (" + stageText(best->stage) + "), shape " +
           esc(candidateShapeText(c, *best)) + ", " + (best->accepted ? "accepted" : "not accepted") + ".</p>\n";
    out += htmlTable({"Profile", "Compared", "D", "Critical value", "Below"}, fits, "design");
  }
  // The picture is found by its bare name, so the report shows it only while both lie in one
  // folder; writeCalibrationFiles() puts them there under these names.
  out += "<figure><img src=\"cdf.svg\" alt=\"Observed and simulated stop positions\"><figcaption>Observed stop "
         "positions against the best candidate and the band of the accepted candidates</figcaption></figure>\n";
  std::vector<const Candidate*> order;
  // Sorts pointers, because the result is const and its candidates must keep the order in which
  // they were run.
  for (const Candidate& k : r.candidates) order.push_back(&k);
  // Equal losses stay in the order run. evaluate() also keeps the earlier of two equals, so the
  // first row here is the best candidate described above.
  std::stable_sort(order.begin(), order.end(), [](const Candidate* a, const Candidate* b) { return a->loss < b->loss; });
  std::vector<std::string> head{"Run", "Shape"};
  for (const SpaceParameter& p : c.space().parameters) head.push_back(p.name);
  head.insert(head.end(), {"D", "Loss", "Accepted"});
  std::vector<std::vector<std::string>> top;
  // With fewer than ten candidates the table has as many rows as there are.
  for (size_t i = 0; i < order.size() && i < 10; ++i) {
    std::vector<std::string> row{std::to_string(order[i]->run), candidateShapeText(c, *order[i])};
    for (double v : order[i]->values) row.push_back(valueText(v));
    // Three cells for the three headings put in after the parameter names; both lists must keep
    // the same order.
    row.insert(row.end(), {dText(order[i]->ksD()), dText(order[i]->loss), order[i]->accepted ? "yes" : "no"});
    top.push_back(row);
  }
  out += "<h3>The ten best candidates</h3>\n" + htmlTable(head, top, "design");
  return out + "</body></html>\n";
}

// Creates the folder where needed and writes the five files in turn; the first that fails ends the
// work, with its path and the reason in error.
bool writeCalibrationFiles(const std::string& dir, const Calibration& c, const CalibrationResult& r,
                           std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  // The return value of create_directories is false for a folder that already exists, so it cannot
  // serve as the test. The error code and a look at the folder itself do.
  if (ec || !std::filesystem::is_directory(dir)) {
    error = "Cannot create the folder " + dir + (ec ? ": " + ec.message() : "");
    return false;
  }
  // All five texts are composed before the first file is touched, so what is written comes from
  // one state of the result.
  const std::pair<const char*, std::string> files[] = {
      {"runs.csv", runsCsv(c, r)},           {"ranges.csv", rangesCsv(c, r)},
      {"calibration.json", calibrationJson(c, r)}, {"cdf.svg", cdfSvg(c, r)},
      {"report.html", calibrationReportHtml(c, r)}};
  for (const auto& [name, text] : files) {
    const std::string path = (std::filesystem::path(dir) / name).string();
    std::string reason;
    // Files written before a failure stay as replaced, so after an error the folder can hold new
    // files beside older ones.
    if (!replaceFile(path, text, reason)) {
      error = "Cannot write " + path + ": " + reason;
      return false;
    }
  }
  return true;
}

}  // namespace cragwend
