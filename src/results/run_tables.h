// The per-rock tables of a run as files: rocks.csv, one row per rock with
// its end mode, its last stored step and the position of its reference point
// there (empty when the rock stored no step); trajectories.csv, one row per
// stored step of every rock. Values are the shortest decimals that read back
// as the same single-precision number.
//
// The writers put the rows into a stream as they make them: the trajectory
// table of a large run runs to gigabytes and is never held whole.
#pragma once

#include <iosfwd>
#include <string>

namespace cragwend {

class RockResults;

// rock,endmode,nsteps,xfinal,yfinal for rocks 1..rocks.
void writeRocksCsv(std::ostream& out, const RockResults& results, int rocks);
// rock,step,x,y,vx,vy,w,vabs,ke for rocks 1..rocks.
void writeTrajectoriesCsv(std::ostream& out, const RockResults& results, int rocks);

// The same tables as text.
std::string rocksCsv(const RockResults& results, int rocks);
std::string trajectoriesCsv(const RockResults& results, int rocks);

// The shortest decimal text of a single that reads back as the same value.
std::string shortestText(float v);

}  // namespace cragwend
