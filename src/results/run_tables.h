// SPDX-License-Identifier: GPL-3.0-or-later
// The per-rock tables of a run as files: rocks.csv, one row per rock with
// how it ended, its end mode, its last stored step, the time it ran, the
// position of its reference point there (empty when the rock stored no
// step) and its largest kinetic energy and bounce height; trajectories.csv,
// one row per stored step of every rock with the time of the step. Values
// are the shortest decimals that read back as the same single-precision
// number (times to 7 significant digits); every column name carries its
// unit.
//
// The writers put the rows into a stream as they make them: the trajectory
// table of a large run runs to gigabytes and is never held whole.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace cragwend {

class RockResults;
struct RockDraw;
struct SlopeState;

// What the tables need beside the results: the time increment of the run,
// the net that caught each rock (index rock; 0 or missing for none) and the
// slope the rocks ran on (none: no bounce heights, no "left the profile").
struct RunTableContext {
  float dt = 0;  // s
  std::vector<int> caughtBy;
  const SlopeState* slope = nullptr;
  // With sources or rock types, what each rock drew ([k - 1]); its columns
  // follow the others. Without, every rock has the project's own: source
  // and rock type 0, scale 1, the rock's mass and the start position.
  const std::vector<RockDraw>* draws = nullptr;
  float plainMass = 0;  // kg
  float x0 = 0, y0 = 0, vx0 = 0, vy0 = 0, w0 = 0;
  // The number the table gives rock 1 (a shard's first rock of its study).
  std::int64_t firstRock = 1;
};

// rock,end,net,endmode,nsteps,time_s,x_final_m,y_final_m,max_ke_kj,
// max_bounce_m for rocks 1..rocks (with draws also source,rock_type,scale,
// mass_kg,x0_m,y0_m,vx0_m_s,vy0_m_s,w0_rad_s). end is rockEndKey (end_modes.h), net the
// net that caught the rock (empty for none), time_s = nsteps dt, max_bounce_m
// the largest height of the centre above the slope over its steps (empty
// when no step lies over the slope).
void writeRocksCsv(std::ostream& out, const RockResults& results, int rocks, const RunTableContext& context);
// rock,step,t_s,x_m,y_m,vx_m_s,vy_m_s,w_rad_s,vabs_m_s,ke_kj for rocks
// 1..rocks (numbered from firstRock); t_s = step dt.
void writeTrajectoriesCsv(std::ostream& out, const RockResults& results, int rocks, float dt,
                          std::int64_t firstRock = 1);

// The same tables as text.
std::string rocksCsv(const RockResults& results, int rocks, const RunTableContext& context);
std::string trajectoriesCsv(const RockResults& results, int rocks, float dt);

// The shortest decimal text of a single that reads back as the same value.
std::string shortestText(float v);

}  // namespace cragwend
