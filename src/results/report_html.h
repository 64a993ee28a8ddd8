// SPDX-License-Identifier: GPL-3.0-or-later
// report.html: the page an engineer attaches to a design report. One
// self-contained file (its own styles, no scripts, nothing fetched from a
// network) that shows the run record, the inputs of the run as tables (the
// slope points, the coefficients per segment, the rock with its outline,
// the start, the nets, the analysis points and the settings), how the rocks
// ended, the design values per analysis point and per net (the same
// columns as design.csv and nets.csv), and the pictures written beside it
// in the same folder. Laid out to print on A4.
#pragma once

#include <set>
#include <string>

namespace cragwend {

struct Project;
struct RunRecord;

// The page for the last run; pictures lists the picture files written
// beside it (runplot.svg, envelopes.svg, ...), shown in that order of
// importance when present.
std::string reportHtml(const Project& p, const RunRecord& record, const std::set<std::string>& pictures);

// The page's style sheet, for other pages of the same look.
const char* reportStyleSheet();

}  // namespace cragwend
