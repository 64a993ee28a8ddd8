// SPDX-License-Identifier: GPL-3.0-or-later
// Rock shape editor tool pictures; see rock_shape_tool_pictures.h.
#include "editors/windows/rock_shape_tool_pictures.h"

#include <cstring>

namespace cragwend::gui {

namespace {

// New: a blank sheet with a folded corner and a plus sign.
const char* const kNew = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 32 32">
<path d="M7 3h13l6 6v20H7z" fill="#fff" stroke="#333" stroke-width="1.5" stroke-linejoin="round"/>
<path d="M20 3v6h6" fill="none" stroke="#333" stroke-width="1.5" stroke-linejoin="round"/>
<path d="M16.5 14v10M11.5 19h10" stroke="#0000c0" stroke-width="2.5" stroke-linecap="round"/>
</svg>)";

// Set Grid: a square of grid lines.
const char* const kGrid = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 32 32">
<rect x="4" y="4" width="24" height="24" fill="#fff" stroke="#333" stroke-width="1.5"/>
<path d="M10 4v24M16 4v24M22 4v24M4 10h24M4 16h24M4 22h24" stroke="#8c8c8c" stroke-width="1.2"/>
</svg>)";

// Grid Spacing: two grid lines with the spacing measured between them.
const char* const kSpacing = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 32 32">
<rect x="4" y="4" width="24" height="24" fill="#fff" stroke="#333" stroke-width="1.5"/>
<path d="M9 4v24M23 4v24" stroke="#8c8c8c" stroke-width="1.5"/>
<path d="M10.5 16h11" stroke="#0000c0" stroke-width="1.8"/>
<path d="M10.5 16l4-3.5v7zM21.5 16l-4-3.5v7z" fill="#0000c0"/>
</svg>)";

// Zoom 100: a magnifier over "1:1".
const char* const kZoom = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 32 32">
<circle cx="13" cy="13" r="9" fill="#fff" stroke="#333" stroke-width="2"/>
<path d="M19.5 19.5l8 8" stroke="#333" stroke-width="3.5" stroke-linecap="round"/>
<path d="M9 9.5l2-1.5v10M15 10.5v1M15 14.5v1M17 9.5l2-1.5v10" fill="none" stroke="#0000c0" stroke-width="1.6"
 stroke-linecap="round" stroke-linejoin="round"/>
</svg>)";

// Close Loop: an outline of clicked vertices with its closing edge dashed.
const char* const kClose = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 32 32">
<path d="M6 24L10 7L24 5L27 20" fill="none" stroke="#333" stroke-width="2" stroke-linejoin="round"/>
<path d="M27 20L6 24" fill="none" stroke="#0000c0" stroke-width="2" stroke-dasharray="3 2"/>
<g fill="#333"><circle cx="6" cy="24" r="2"/><circle cx="10" cy="7" r="2"/><circle cx="24" cy="5" r="2"/>
<circle cx="27" cy="20" r="2"/></g>
</svg>)";

}  // namespace

QByteArray rockShapeToolPicture(const char* name) {
  struct Entry {
    const char* name;
    const char* svg;
  };
  static const Entry kPictures[] = {
      {"Image3", kNew}, {"Image1", kGrid}, {"Image5", kSpacing}, {"Image7", kZoom}, {"Image9", kClose}};
  for (const Entry& e : kPictures)
    if (std::strcmp(e.name, name) == 0) return QByteArray(e.svg);
  return {};
}

}  // namespace cragwend::gui
