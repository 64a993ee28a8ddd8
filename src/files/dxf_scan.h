// SPDX-License-Identifier: GPL-3.0-or-later
// A check of a DXF drawing's text before dxflib reads it, so that nothing
// in a file can hang the reader, make it allocate what the file does not
// hold, or be read as a value it is not.
//
// A DXF file is a list of groups, each a line with a whole-number code and
// a line with the value. Refused, naming the line: a line longer than the
// reader's buffer (dxflib reads lines of at most 1,023 characters, and a
// longer one makes it read for ever), bytes that are no text, a code that is
// no number, a drawing that ends inside a group; in the polylines (the
// LWPOLYLINE and POLYLINE entities and their VERTEX entities) a co-ordinate
// that is not a finite number, a vertex count (group 90) other than the
// vertices the polyline holds, and an extrusion direction off the z axis
// (such a polyline lies in another plane than the profile's). Any count of
// another entity larger than the rest of the file could hold is refused as
// well, since the reader sizes its arrays by it.
//
// For each polyline of the drawing's entities (not those of block
// definitions), in the drawing's order, the scan says whether it is
// mirrored (extrusion (0, 0, -1): its x runs the other way) and whether it
// has arcs (bulges), which the profile takes as straight lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace cragwend {

// dxflib's line buffer holds this many characters and the end of the string.
inline constexpr std::size_t kMaxDxfLine = 1023;

struct DxfPolylineFacts {
  int line = 0;           // the line of its "0 / LWPOLYLINE" or "0 / POLYLINE"
  bool mirrored = false;  // extrusion (0, 0, -1)
  bool bulges = false;    // a vertex has a bulge other than 0
};

bool scanDxf(std::string_view bytes, std::vector<DxfPolylineFacts>& polylines, std::string& error);

}  // namespace cragwend
