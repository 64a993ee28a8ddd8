// SPDX-License-Identifier: GPL-3.0-or-later
// The "Sources and rocks" editor's core: the checks its OK makes before the
// sources and rock populations of a project are confirmed.
#pragma once

#include <cstddef>
#include <string>

#include "base/verdict.h"
#include "model/rock_sources.h"

namespace cragwend {

struct Project;
struct SlopeState;
class PlotSurface;

// Why the sources and rocks cannot be used on this slope, as the message
// the user sees; an ok verdict when they can (also when there are none).
Verdict checkSourcesAndRocks(const SourcesAndRocks& sr, const SlopeState& slope);

// OK: checks against the confirmed slope and confirms (the eighth
// completeness flag, p.sourcesstatus).
Verdict okSources(Project& p);

// The editor's two tables, a row per source and per rock type. A cell shows
// its text and takes an edit back; an edit that cannot be read is refused
// with what is wrong and changes nothing.
enum class SourceColumn { Points, Share, Vx, Vy, W };
inline constexpr int kSourceColumns = 5;
enum class RockColumn { Shape, A, B, C, H, Density, Thickness, Share, Size, Distribution };
inline constexpr int kRockColumns = 10;

const char* sourceColumnTitle(SourceColumn c);
const char* rockColumnTitle(RockColumn c);
// A refused cell as the user is told of it: the table, the row (0-based
// here, shown from 1) and the column's title before what is wrong.
std::string sourceCellProblem(size_t row, SourceColumn c, const std::string& problem);
std::string rockCellProblem(size_t row, RockColumn c, const std::string& problem);
std::string sourceCell(const RockSource& s, SourceColumn c);
bool setSourceCell(RockSource& s, SourceColumn c, const std::string& text, std::string& error);
std::string rockCell(const RockPopulation& r, RockColumn c);
bool setRockCell(RockPopulation& r, RockColumn c, const std::string& text, std::string& error);

// A new row: a point source above the start position's field values, and
// the rock shape window's shape and dimensions as a rock type.
RockSource newSource(const Project& p);
RockPopulation newRockType(const Project& p);

// The preview: the slope of the slope editor with the sources over it
// (points as circles, lines as lines), fitted to both.
void drawSourcesPreview(const Project& p, const SourcesAndRocks& sr, PlotSurface& s);

// What a spread will draw: a histogram of 2,000 draws in 20 bins. Nothing
// for an exact value.
void drawSpreadPreview(const Spread& spread, PlotSurface& s);

}  // namespace cragwend
