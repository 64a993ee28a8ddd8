// SVG pictures of plot surfaces, so every drawing can be exported and looked
// at without a display. A surface is mapped onto a pixel rectangle by its
// user scale (y grows upwards where the scale's height is negative), its
// drawing operations become paths, its visible labels text, and its zoom
// rectangle a rectangle when shown.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace cragwend {

class PlotSurface;

// A surface placed at (x, y) with the given size in pixels of the document.
struct SvgPanel {
  const PlotSurface* surface = nullptr;
  double x = 0, y = 0, width = 0, height = 0;
};

// A line of text of the document itself (a window title above the plots):
// centred on x, its baseline at y; framed draws it on a white framed box.
struct SvgCaption {
  std::string text;
  double x = 0, y = 0;
  double size = 14;
  bool framed = false;
};

// A document of the given pixel size holding the panels, painted in order.
// Consecutive operations of one colour share one path, a circle less than a
// pixel from the last one of its path is written once, lines and rectangles
// are cut to their panel and what lies wholly outside it is left out, so
// pictures of many circles stay small and show the same in viewers that
// ignore clip paths. A polyline and a run of circles are written as their
// lines and circles drawn one by one would be.
std::string svgDocument(double width, double height, const std::vector<SvgPanel>& panels,
                        const std::vector<SvgCaption>& captions = {});

// The same document written into out as it is made, for pictures too large
// to hold whole.
void writeSvgDocument(std::ostream& out, double width, double height, const std::vector<SvgPanel>& panels,
                      const std::vector<SvgCaption>& captions = {});

// One surface filling a document of width by height pixels.
std::string svgOf(const PlotSurface& s, double width, double height);

}  // namespace cragwend
