// SPDX-License-Identifier: GPL-3.0-or-later
// The mergeable data of a run, run-data.bin in every output folder of the
// runner: what the run was made from (the project file's and its
// companion's bytes with their SHA-256, the imported profiles by content,
// the edits, the seed, the random streams) and every rock it stored (its
// end, final outline, digest and draws, and the steps of the rocks whose
// tracks the run kept) with the net crossings, so that the folders of
// several shards of one study can be put together into the results of one
// run of all their rocks, and a run can be made again from its folder alone.
//
// The file is binary, little-endian, in this order:
//   "CRAGWEND-RUN-DATA\n", version (u32)
//   the header: texts (u32 length, then bytes) and numbers as RunDataHeader
//     lists them
//   per rock, 1..rocksDone: nsteps, endmode, endreason (i16), the final
//     outline (2 npoints f32: x then y), whether its track was kept (u8),
//     then when kept and nsteps >= 0 the seven step arrays x, y, vx, vy, w,
//     vabs, ke (nsteps + 1 f32 each); its digest (model/rock_digest.h):
//     made, hasFinal (u8), xfinal, yfinal, maxKe (f32), hasBounce (u8),
//     maxBounce (f32), the analysis points (u32), for each its passages
//     (u32) of vx, vy, w, vabs, ke, bounce (f32) and hasBounce (u8), the
//     envelope cells: their count and bytes (u32), then the cells in
//     varints (appendEnvelopeRecord, envelope_gather.h), the nets
//     (u32) with flewOver (u8) each; with draws the rock's draw (source,
//     rock type i32; scale, mass f64; x0, y0, vx0, vy0, w0 f32)
//   the net crossings: count (u32), then rock (i32, of this file), net,
//     outcome (i32), height, energy (f32), from the start side (u8)
//   "END\n", and nothing after it.
// A file cut off before "END\n" is incomplete and is refused; so is one
// whose values cannot be those of a run (a rock, a net or an end mode that
// does not exist, a count past what the file holds, a number that is not
// finite, bytes that do not match their SHA-256), naming the rock and the
// field.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace cragwend {

struct Project;

inline constexpr const char* kRunDataName = "run-data.bin";
// 1: every rock's steps; 2: digests and the kept tracks; 3: the companion
// file and the imported profiles in the header; 4: envelope cells in
// varints.
inline constexpr std::uint32_t kRunDataVersion = 4;

// A file a run read, kept by content: its name as given and its bytes.
struct StoredFile {
  std::string name;
  std::string bytes;
  bool operator==(const StoredFile&) const = default;
};

struct RunDataHeader {
  std::uint32_t version = kRunDataVersion;
  std::string program;        // version of the program that wrote it
  bool fresh = false;         // made from a new project, not a file
  std::string project;        // the project file's path as given
  std::string projectSha256;  // of projectBytes; empty for a new project
  std::string projectBytes;   // the project file as the run opened it
  bool hasCompanion = false;  // the project had a companion file beside it
  std::string companionBytes;  // that file as the run opened it
  std::string companionSha256;
  std::vector<std::string> edits;  // the runner's edits in order, each "KIND\tARGUMENT\tLAYER"
  std::vector<StoredFile> profiles;  // the file of each --import-profile edit, in order
  bool confirm = false;            // --confirm was given
  bool seeded = false;             // the run had a seed (else the generator's default sequence)
  std::uint64_t seed = 0;
  bool perRockStreams = false;  // dropped with per-rock random streams (--threads); only these merge
  std::int32_t firstRock = 1;   // the number of the file's first rock in the study
  std::int32_t rocksAsked = 0, rocksDone = 0;
  std::int32_t npoints = 0;     // final outline entries per rock
  bool draws = false;           // each rock has a draw (sources or rock types)

  std::int64_t lastRock() const { return static_cast<std::int64_t>(firstRock) + rocksDone - 1; }
};

// Writes the header and rocks 1..header.rocksDone of p's last run. The
// envelope cells of the rocks the run gathered come from the gather's spill
// (envelope_gather.h): false when the run had none or it failed.
bool writeRunData(std::ostream& out, const RunDataHeader& header, const Project& p);

// Reads the header; false with what is wrong (not run data, another version,
// cut off, a count or range that cannot be, bytes that do not match their
// SHA-256).
bool readRunDataHeader(std::istream& in, RunDataHeader& header, std::string& error);

// Reads the rocks after the header into p's results as rocks offset + 1 ..
// offset + rocksDone (the results and draws sized for them already, and
// their digest layout set up for the project), keeping the tracks of rocks
// up to keepTracks of p's results only, and appends the net crossings with
// the rocks numbered so. Each value is checked against what it refers to in
// p's run (its nets, analysis points, sources, rock types and step limit).
// Each rock's envelope cells go to the results' gather as it is read, so
// the rocks must come in order. False with what is wrong ("rock 7: end mode
// 99 is not 4 or 5") when the file is cut off, has bytes after its end or
// does not fit.
bool readRunDataRocks(std::istream& in, const RunDataHeader& header, Project& p, int offset, std::string& error,
                      std::int64_t keepTracks = INT32_MAX);

}  // namespace cragwend
