// SPDX-License-Identifier: GPL-3.0-or-later
// Toolbar pictures; see toolbar_pictures.h.
//
// One drawing style for all: a dark outline (#2b2b2b) of 1.5 units, flat
// fills, the slope as an ochre band with a dark top line, rocks in mid grey,
// paths and analysis lines in blue. Every picture keeps one unit clear at
// its edges so the pressed twin's frame does not touch it.
#include "mainwindow/toolbar_pictures.h"

#include <cstring>

namespace cragwend::gui {

namespace {

// Builds small SVG documents from a constant table that pairs a key with the inner markup of one
// drawing. A lookup writes the opening svg tag, walks the table until a key matches, appends that
// entry's markup and closes the tag, so the shared frame is written in one place and the entries
// hold only shapes. Nothing is cached or changed between calls: the table is fixed at compile time
// and each call assembles a fresh byte array. A key that matches nothing leaves the frame with no
// shapes in it, which is still well-formed SVG.
struct Picture {
  // Lookup key, compared byte for byte and case-sensitively, so it must be spelled exactly as
  // callers pass it. It must not be null, because the lookup hands it to strcmp unchecked.
  const char* name;
  // Shapes without the surrounding svg element, in the coordinates of the 32 by 32 view box. Each
  // g element opened here must also be closed here, since the text is pasted between the opening
  // and closing svg tags as it stands. The pointer refers to a string literal, so it stays valid
  // for the whole program and nothing has to free it.
  const char* body;
};

// The ground under most pictures: a slope from upper left to lower right.
#define SLOPE_GROUND \
  R"(<path d="M2 9 L11 20 L18 22 L23 27 L30 28 L30 30 L2 30 Z" fill="#d9b27c" stroke="none"/>)" \
  R"(<path d="M2 9 L11 20 L18 22 L23 27 L30 28" fill="none" stroke="#5b3a1a" stroke-width="1.6" stroke-linejoin="round"/>)"

// Adjacent literals join into one body, which is why the shared ground is a macro: a constant
// variable could not be joined this way. SVG paints in document order, so the ground comes first
// and markers follow, or the ground would cover them. Its y axis points down: in "histograms" each
// bar's y plus height gives the baseline at 28 (20 + 8, 11 + 17, 6 + 22, 15 + 13), and bars start
// 5.3 units apart. The outline path there repeats the same corners, so a bar and its outline must
// be changed together. Entry order has no effect on lookup.
constexpr Picture kPictures[] = {
    {"new",
     R"(<path d="M7 3 H19 L26 10 V29 H7 Z" fill="#ffffff" stroke="#2b2b2b" stroke-width="1.5" stroke-linejoin="round"/>)"
     R"(<path d="M19 3 V10 H26" fill="#e6e6e6" stroke="#2b2b2b" stroke-width="1.5" stroke-linejoin="round"/>)"
     R"(<path d="M10 17 H23 M10 21 H23 M10 25 H19" stroke="#9a9a9a" stroke-width="1.5"/>)"
     R"(<path d="M8 2 L9.4 5.6 L13 6 L10.2 8.3 L11 12 L8 10 L5 12 L5.8 8.3 L3 6 L6.6 5.6 Z" fill="#f5c400" stroke="#8a6d00" stroke-width="0.8"/>)"},
    {"open",
     R"(<path d="M3 8 H11 L13 10 H25 V14 H3 Z" fill="#e8b936" stroke="#2b2b2b" stroke-width="1.5" stroke-linejoin="round"/>)"
     R"(<path d="M3 27 V8 M3 27 H25 L29 14 H8 Z" fill="#f7d46b" stroke="#2b2b2b" stroke-width="1.5" stroke-linejoin="round"/>)"
     R"(<path d="M19 3 C23 3 26 5 26 9" fill="none" stroke="#2a6fdb" stroke-width="1.8"/>)"
     R"(<path d="M23.5 8 L26 11.5 L28.5 8 Z" fill="#2a6fdb"/>)"},
    {"save",
     R"(<path d="M4 4 H24 L28 8 V28 H4 Z" fill="#3f6fb5" stroke="#1d3557" stroke-width="1.5" stroke-linejoin="round"/>)"
     R"(<rect x="9" y="4" width="13" height="8" fill="#dfe6ee" stroke="#1d3557" stroke-width="1"/>)"
     R"(<rect x="18" y="5.5" width="2.5" height="5" fill="#1d3557"/>)"
     R"(<rect x="8" y="17" width="16" height="11" fill="#ffffff" stroke="#1d3557" stroke-width="1"/>)"
     R"(<path d="M10.5 21 H21.5 M10.5 24.5 H21.5" stroke="#9a9a9a" stroke-width="1.2"/>)"},
    {"slope",
     SLOPE_GROUND
     R"(<g fill="#0000c0" stroke="#ffffff" stroke-width="0.8"><circle cx="2.8" cy="9.6" r="2"/><circle cx="11" cy="20" r="2"/>)"
     R"(<circle cx="18" cy="22" r="2"/><circle cx="23" cy="27" r="2"/><circle cx="29" cy="28" r="2"/></g>)"
     R"(<path d="M16 4 H29 M16 8 H29 M16 12 H26" stroke="#2b2b2b" stroke-width="1.5"/>)"},
    {"restitution",
     R"(<rect x="2" y="24" width="28" height="6" fill="#d9b27c"/>)"
     R"(<path d="M2 24 H30" stroke="#5b3a1a" stroke-width="1.6"/>)"
     R"(<path d="M4 5 Q9 6 13 23 Q18 9 23 11 Q26 13 27.5 23" fill="none" stroke="#2a6fdb" stroke-width="1.6" stroke-dasharray="2.2 1.6"/>)"
     R"(<path d="M10.5 23.5 L13 20 L15.5 23.5" fill="none" stroke="#c0392b" stroke-width="1.6"/>)"
     R"(<circle cx="5" cy="6" r="3.4" fill="#8c8c8c" stroke="#2b2b2b" stroke-width="1.3"/>)"},
    {"friction",
     R"(<path d="M2 15 L30 27 L30 30 L2 30 Z" fill="#d9b27c"/>)"
     R"(<path d="M2 15 L30 27" stroke="#5b3a1a" stroke-width="1.6"/>)"
     R"(<path d="M6 21 l-2 4 M11 23.2 l-2 4 M16 25.3 l-2 4 M21 27.4 l-1.4 2.6" stroke="#5b3a1a" stroke-width="1.2"/>)"
     R"(<circle cx="15" cy="13" r="7" fill="#8c8c8c" stroke="#2b2b2b" stroke-width="1.5"/>)"
     R"(<path d="M15 13 L19.5 8" stroke="#2b2b2b" stroke-width="1.3"/>)"
     R"(<path d="M9 4.5 A10 10 0 0 1 23.5 6.5" fill="none" stroke="#2e9d3a" stroke-width="1.8"/>)"
     R"(<path d="M21 4 L25.5 8 L26 2.5 Z" fill="#2e9d3a"/>)"},
    {"rockshape",
     R"(<path d="M6 19 L9 8 L18 4 L27 9 L28 20 L20 28 L9 27 Z" fill="#9c9c9c" stroke="#2b2b2b" stroke-width="1.6" stroke-linejoin="round"/>)"
     R"(<path d="M9 8 L15 15 L27 9 M15 15 L20 28 M15 15 L6 19" fill="none" stroke="#6e6e6e" stroke-width="1"/>)"
     R"(<g fill="#0000c0"><circle cx="6" cy="19" r="1.8"/><circle cx="9" cy="8" r="1.8"/><circle cx="18" cy="4" r="1.8"/>)"
     R"(<circle cx="27" cy="9" r="1.8"/><circle cx="28" cy="20" r="1.8"/><circle cx="20" cy="28" r="1.8"/><circle cx="9" cy="27" r="1.8"/></g>)"},
    {"startposition",
     SLOPE_GROUND
     R"(<circle cx="9" cy="8" r="4" fill="#8c8c8c" stroke="#2b2b2b" stroke-width="1.4"/>)"
     R"(<circle cx="9" cy="8" r="6.5" fill="none" stroke="#c0392b" stroke-width="1.4"/>)"
     R"(<path d="M9 0.5 V4 M9 12 V15.5 M1.5 8 H5 M13 8 H16.5" stroke="#c0392b" stroke-width="1.4"/>)"
     R"(<path d="M18 6 H28 M25 3 L28 6 L25 9" fill="none" stroke="#2a6fdb" stroke-width="1.5"/>)"},
    {"analysispoints",
     SLOPE_GROUND
     R"(<path d="M17 6 V30" stroke="#000080" stroke-width="1.8" stroke-dasharray="3 1.8"/>)"
     R"(<path d="M17 2 V7 L24 4.5 Z" fill="#000080"/>)"
     R"(<path d="M4 14 Q11 4 26 15" fill="none" stroke="#2a6fdb" stroke-width="1.3"/>)"
     R"(<circle cx="17" cy="8.4" r="1.7" fill="#c0392b"/>)"},
    {"nets",
     SLOPE_GROUND
     R"(<path d="M19 22.5 L22 5" stroke="#2b2b2b" stroke-width="2.2" stroke-linecap="round"/>)"
     R"(<path d="M22 5 L11 9 L11 20" fill="none" stroke="#2b2b2b" stroke-width="1.2"/>)"
     R"(<path d="M11 9 L22 5 L19 22.5 L11 20 Z" fill="#fff3c4" fill-opacity="0.6" stroke="none"/>)"
     R"(<path d="M11 12.5 L21.3 9 M11 16 L20.6 13 M11 19.5 L19.9 17 M14 8 L14 20.8 M17 7 L16.5 21.4 M20 6 L18.8 21.9" stroke="#0a6b2a" stroke-width="1"/>)"},
    {"run",
     SLOPE_GROUND
     R"(<path d="M4 4 Q8 2 10 12 Q14 6 17 15 Q20 11 23 22" fill="none" stroke="#0000c0" stroke-width="1.5"/>)"
     R"(<circle cx="4.5" cy="4" r="2.6" fill="#8c8c8c" stroke="#2b2b2b" stroke-width="1.2"/>)"
     R"(<circle cx="24.5" cy="8" r="6.5" fill="#2e9d3a" stroke="#1b5e20" stroke-width="1.2"/>)"
     R"(<path d="M22.3 4.6 L28.3 8 L22.3 11.4 Z" fill="#ffffff"/>)"},
    {"maxzone",
     SLOPE_GROUND
     R"(<g fill="none" stroke="#808080" stroke-width="1.3"><circle cx="6" cy="6" r="4.5"/><circle cx="11" cy="11" r="4.5"/>)"
     R"(<circle cx="16" cy="14" r="4.5"/><circle cx="21" cy="19" r="4.5"/><circle cx="26" cy="22.5" r="4.5"/></g>)"
     R"(<path d="M26 2 V10 M22.5 5.5 L26 2 L29.5 5.5" fill="none" stroke="#2b2b2b" stroke-width="1.6"/>)"},
    {"minzone",
     SLOPE_GROUND
     R"(<g fill="none" stroke="#000080" stroke-width="1.3"><circle cx="6" cy="6" r="1.8"/><circle cx="10" cy="10" r="1.8"/>)"
     R"(<circle cx="14" cy="13" r="1.8"/><circle cx="18" cy="16" r="1.8"/><circle cx="22" cy="20" r="1.8"/><circle cx="26" cy="23" r="1.8"/></g>)"
     R"(<path d="M26 2 V10 M22.5 6.5 L26 10 L29.5 6.5" fill="none" stroke="#2b2b2b" stroke-width="1.6"/>)"},
    {"summary",
     R"(<rect x="4" y="3" width="24" height="26" fill="#ffffff" stroke="#2b2b2b" stroke-width="1.5"/>)"
     R"(<rect x="4" y="3" width="24" height="5" fill="#3f6fb5" stroke="#2b2b2b" stroke-width="1.5"/>)"
     R"(<path d="M4 13 H28 M4 18 H28 M4 23 H28 M14 8 V29" stroke="#9a9a9a" stroke-width="1"/>)"
     R"(<path d="M6.5 12 L9 9.5 L11.5 12 Z M6.5 14.5 L9 17 L11.5 14.5 Z" fill="#c0392b"/>)"
     R"(<path d="M6.5 22 L9 19.5 L11.5 22 Z M6.5 24.5 L9 27 L11.5 24.5 Z" fill="#2e9d3a"/>)"
     R"(<path d="M16 11 H25 M16 16 H23 M16 21 H25 M16 26 H22" stroke="#2b2b2b" stroke-width="1.5"/>)"},
    {"histograms",
     R"(<path d="M4 3 V28 H30" fill="none" stroke="#2b2b2b" stroke-width="1.6"/>)"
     R"(<rect x="6.5" y="20" width="4.2" height="8" fill="#0000c0"/>)"
     R"(<rect x="11.8" y="11" width="4.2" height="17" fill="#ff0000"/>)"
     R"(<rect x="17.1" y="6" width="4.2" height="22" fill="#00c000"/>)"
     R"(<rect x="22.4" y="15" width="4.2" height="13" fill="#c000c0"/>)"
     R"(<path d="M6.5 28 V20 H10.7 V28 M11.8 28 V11 H16 V28 M17.1 28 V6 H21.3 V28 M22.4 28 V15 H26.6 V28" fill="none" stroke="#2b2b2b" stroke-width="0.9"/>)"},
    {"runout",
     R"(<path d="M2 3 L12 13 L30 15 L30 18 L2 18 Z" fill="#d9b27c"/>)"
     R"(<path d="M2 3 L12 13 L30 15" fill="none" stroke="#5b3a1a" stroke-width="1.6"/>)"
     R"(<g fill="#8c8c8c" stroke="#2b2b2b" stroke-width="1"><circle cx="15" cy="11.3" r="2.2"/><circle cx="20.5" cy="11.9" r="2.2"/><circle cx="25.5" cy="12.5" r="2.2"/></g>)"
     R"(<path d="M2 29 H30" stroke="#2b2b2b" stroke-width="1.4"/>)"
     R"(<g fill="#0000c0" stroke="#2b2b2b" stroke-width="0.8"><rect x="13" y="24" width="4" height="5"/><rect x="18.5" y="20.5" width="4" height="8.5"/><rect x="24" y="23" width="4" height="6"/></g>)"},
};

#undef SLOPE_GROUND

}  // namespace

// The search is linear and stops at the first match, so of two entries with the same key the later
// one could never be returned. A null name is accepted and gives the same shapeless document as an
// unknown one. The result holds its own copy of the bytes, so the caller may keep or change it
// without touching the table.
QByteArray toolbarPicture(const char* name) {
  // The namespace is needed for a standalone SVG document to be recognised as one. The view box
  // and the nominal size are both 32, so one drawing unit is one pixel at natural size; rendered
  // at 48 pixels, a stroke of 1.5 units becomes 2.25 pixels wide.
  QByteArray svg = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 32 32" width="32" height="32">)";
  for (const Picture& p : kPictures) {
    // The null test must come first, because strcmp on a null pointer is undefined. Only a
    // complete match counts: "zone" or "Run" finds nothing, although "maxzone" and "run" are in
    // the table.
    if (name && std::strcmp(p.name, name) == 0) {
      svg += p.body;
      break;
    }
  }
  // Appended whether or not a picture was found, so the element opened above is closed on every
  // path.
  svg += "</svg>";
  return svg;
}

}  // namespace cragwend::gui
