// SPDX-License-Identifier: GPL-3.0-or-later
// Results of a run with sources or rock populations: how far the rocks of
// each source and of each rock type ran, and a picture of run-out against
// rock mass.
//
// A rock's run-out is the x of its reference point at its last stored step,
// m; its mass the scaled body's, kg. Rocks a stopped run never reached are
// left out.
#pragma once

#include <string>
#include <vector>

#include "model/design_tables.h"

namespace cragwend {

struct Project;
class PlotSurface;

// The rows of the two run-out tables as text, the columns of the files
// below; empty without sources (or rock types).
std::vector<std::vector<std::string>> runoutBySourceRows(const Project& p);
std::vector<std::vector<std::string>> runoutByRockTypeRows(const Project& p);

// runout_by_source.csv: source,rocks,x_min_m,x_p50_m,x_p95_m,x_max_m; one
// row per source (0: rocks of the start position). Empty text when the run
// had no sources.
std::string runoutBySourceCsv(const Project& p);

// runout_by_rock_type.csv: rock_type,rocks,mass_p50_kg,x_p50_m,x_p95_m,x_max_m;
// one row per rock type. Empty text when the run had no populations.
std::string runoutByRockTypeCsv(const Project& p);

// The design values of each rock type's rocks alone, [type - 1]; empty
// without populations or analysis points.
std::vector<std::vector<PointDesignValues>> designByRockType(const Project& p);

// design_by_rock_type.csv: rock_type, then the columns of design.csv, with
// the design values of each rock type's rocks alone. Empty text when the
// run had no populations or no analysis points.
std::string designByRockTypeCsv(const Project& p);

// Every rock as a point at (run-out, mass in t) on plot, coloured by its rock
// type, with the rulers beside and under it. False when the run had no
// populations.
bool drawRunoutAgainstMass(const Project& p, PlotSurface& plot, PlotSurface& xruler, PlotSurface& yruler);

}  // namespace cragwend
