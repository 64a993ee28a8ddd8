// SPDX-License-Identifier: GPL-3.0-or-later
// Design output pictures; see design_pictures.h. The same grid of 32 by 32,
// dark outline (#2b2b2b) of 1.5 units, flat fills, one unit clear at the
// edges, the ochre slope band, red for a maximum and blue for a percentile.
#include "mainwindow/design_pictures.h"

namespace cragwend::gui {

namespace {

QByteArray svg(const char* body) {
  QByteArray out = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 32 32" width="32" height="32">)";
  out += body;
  out += "</svg>";
  return out;
}

}  // namespace

QByteArray designValuesPicture() {
  return svg(
      // A distribution curve with its 95th percentile marked, over a small table.
      R"(<rect x="3" y="18" width="26" height="11" fill="#ffffff" stroke="#2b2b2b" stroke-width="1.5"/>)"
      R"(<path d="M3 23.5 H29 M12 18 V29 M21 18 V29" stroke="#9a9a9a" stroke-width="1"/>)"
      R"(<path d="M5 21 H10 M14 21 H19 M23 21 H27 M5 26.5 H9 M14 26.5 H18 M23 26.5 H27" stroke="#2b2b2b" stroke-width="1.2"/>)"
      R"(<path d="M3 15 C8 15 9 3 14 3 C19 3 20 13 29 15" fill="#cfe0f7" stroke="#2a6fdb" stroke-width="1.5"/>)"
      R"(<path d="M23 2 V16" stroke="#c0392b" stroke-width="1.8"/>)"
      R"(<path d="M20.5 4.5 L23 2 L25.5 4.5" fill="none" stroke="#c0392b" stroke-width="1.4"/>)");
}

QByteArray envelopesPicture() {
  return svg(
      R"(<path d="M2 12 L11 21 L18 23 L23 27 L30 28 L30 30 L2 30 Z" fill="#d9b27c" stroke="none"/>)"
      R"(<path d="M2 12 L11 21 L18 23 L23 27 L30 28" fill="none" stroke="#5b3a1a" stroke-width="1.6" stroke-linejoin="round"/>)"
      R"(<path d="M2 5 L9 11 L14 10 L19 15 L24 17 L30 22" fill="none" stroke="#ff0000" stroke-width="1.6" stroke-linejoin="round"/>)"
      R"(<path d="M2 8 L9 14.5 L14 14 L19 18 L24 21 L30 25" fill="none" stroke="#0000c0" stroke-width="1.6" stroke-linejoin="round"/>)");
}

}  // namespace cragwend::gui
