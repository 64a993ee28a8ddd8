// SPDX-License-Identifier: GPL-3.0-or-later
// The record of the run an output folder holds, written beside its results
// as run.json: which program and project made it (with the project file's
// SHA-256, so a later reader can tell whether the file has changed since),
// the seed, the threads, the rocks, the edits applied to the project before
// the run in the order given, when it started, how long it took and how the
// rocks ended.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/design_tables.h"

namespace cragwend {

// A file a run read, kept whole in run.json, so that the run can be made
// again from the record alone.
struct RecordedFile {
  std::string name;  // as given
  std::string bytes;
};

// What cragwend-run needs to make a run again: its arguments (without
// --out and its folder) and every file they read, by content.
struct RunInputsRecord {
  std::vector<std::string> arguments;
  bool fresh = false;  // a new project: no file
  RecordedFile project;
  bool hasCompanion = false;
  RecordedFile companion;
  std::vector<RecordedFile> profiles;  // of the --import-profile edits, in order
};

struct RunRecord {
  std::string version;        // of the program
  std::string project;        // the project file's path as given; empty for a new project
  std::string projectSha256;  // of the file's bytes when it was opened; empty for a new project
  std::optional<std::uint64_t> seed;  // the seed the run started from; none: the generator's default sequence
  int threads = 1;
  int rocksAsked = 0;  // NIT
  int rocksDropped = 0;
  std::vector<std::string> edits;  // as given, e.g. "--set frmcoordinates.Text1(3)=50"
  std::string startTime;           // UTC, ISO 8601 ("2026-12-20T10:22:50Z"); empty: not known
  double wallSeconds = 0;          // from the start of the run to its end, before its files, s
  std::string stoppedBy;           // the signal that stopped the run before its last rock ("SIGINT"); empty: none
  std::string companionSha256;     // of the project's companion file; empty: none
  std::string streams;             // "sequential" (one random sequence) or "per-rock"; empty: not known
  std::optional<RunInputsRecord> inputs;  // the runner's: what a rerun needs
};

// s quoted for a POSIX shell where it needs it ("a b" -> 'a b').
std::string shellQuoted(const std::string& s);

// The inputs of run.json back; false with what is wrong (not a run record of
// the runner, a file whose bytes do not match their SHA-256).
bool readRunInputs(const std::string& runJsonText, RunInputsRecord& out, std::string& error);

// The program's version ("0.1").
const char* programVersion();

// The time now as startTime writes it.
std::string utcNowText();

// run.json: the record and the end counts, as one JSON object.
std::string runJson(const RunRecord& r, const EndModeCounts& ends);

// s as a JSON string literal, quotes included.
std::string jsonString(const std::string& s);

}  // namespace cragwend
