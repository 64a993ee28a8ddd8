// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a surveyed slope profile from a file, for File > Import profile...
// and cragwend-run --import-profile.
//
// Text (CSV and the like): one point a line, x and y (chainage and
// elevation); the fields separated by commas, semicolons, tabs or blanks,
// whichever the first line of numbers uses; a decimal comma is accepted
// where the separator is not a comma. An optional header line names the
// columns ("Chainage (m);Elevation (m)", "x,y", "Point Ch RL") and picks x
// and y from them; without one, or when it names neither, x and y are the
// first two columns. Blank lines and lines starting with '#' are skipped.
//
// DXF drawings: the first LWPOLYLINE or POLYLINE of the drawing's entities,
// or the first one on a named layer; its vertices' x and y (z and arcs are
// left out). The drawing is read by dxflib.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "editors/profile_import_editor.h"

namespace cragwend {

// Larger files are refused before they are read.
inline constexpr std::size_t kMaxProfileFileBytes = 64u << 20;

// Reads a profile from the text of a file. False with a message naming the
// line when the text holds no numbers or a line cannot be read.
bool readProfileText(std::string_view text, SurveyProfile& out, std::string& error);

// Reads the profile polyline of a DXF drawing (the bytes of its file): the
// first one, or the first one on layer (compared without regard to case)
// when layer is not empty.
bool readProfileDxf(std::string_view bytes, const std::string& layer, SurveyProfile& out, std::string& error);

// Reads path as a DXF drawing when its name ends in ".dxf" (any case),
// otherwise as text; the layer is for drawings only.
bool readProfileFile(const std::string& path, const std::string& layer, SurveyProfile& out, std::string& error);

// The same for the bytes of a file read earlier: name is the file's name
// as given, which chooses a drawing or text as readProfileFile does.
bool readProfileBytes(const std::string& name, std::string_view bytes, const std::string& layer, SurveyProfile& out,
                      std::string& error);

// Reads, checks, simplifies and shifts the profile at path, ready to apply
// to the slope editor. The error starts with the file's name. bytes, when
// given, receives the file's bytes.
bool importProfile(const std::string& path, const std::string& layer, ProfileImport& out, std::string& error,
                   std::string* bytes = nullptr);

// The same from the bytes of a file read earlier (a run's record of it).
bool importProfileBytes(const std::string& name, std::string_view bytes, const std::string& layer,
                        ProfileImport& out, std::string& error);

}  // namespace cragwend
