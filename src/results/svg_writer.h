// SPDX-License-Identifier: GPL-3.0-or-later
// SVG pictures of plot surfaces, so every drawing can be exported and looked
// at without a display. A surface is mapped onto a pixel rectangle by its
// user scale (y grows upwards where the scale's height is negative), its
// drawing operations become paths, its visible labels text, and its zoom
// rectangle a rectangle when shown.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace cragwend {

class PlotSurface;
struct UserScale;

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

// A point of a picture in pixels of the document.
struct PixelPoint {
  double x = 0, y = 0;
};

// How far a point of a polyline may lie from the lines drawn in its place: a
// quarter of a pixel at the exported size.
inline constexpr double kThinningTolerance = 0.25;

// The indices of the points of a polyline kept when it is thinned to the
// picture's resolution: the first and the last always; a point is dropped
// when it lies within tol of the segment between the kept points around it
// (so is every point dropped before it since the last kept one), so nothing
// the picture shows moves by more than tol.
std::vector<size_t> thinnedPolyline(const std::vector<PixelPoint>& points, double tol);

// The circles of a run of one colour that a picture of width by height
// pixels writes (see svgDocument: not off the picture, not near one written
// before). A drawing made only to be written can leave the others out
// beforehand and hold a small part of its circles; the document is the same.
class CircleRunThinner {
 public:
  CircleRunThinner(const UserScale& scale, double width, double height);
  ~CircleRunThinner();
  CircleRunThinner(const CircleRunThinner&) = delete;
  CircleRunThinner& operator=(const CircleRunThinner&) = delete;
  // True when the circle of radius r (x units) around (x, y) is written.
  bool keep(float x, float y, float r);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// The threads the writer makes a picture's parts on.
int svgWriterThreads();

// A run of circles held elsewhere: n centres in x units.
struct CircleRun {
  const float* x = nullptr;
  const float* y = nullptr;
  size_t n = 0;
};

// The places of the circles of each run that the picture writes when the
// runs are drawn one after the other with radius r in one colour: what a
// CircleRunThinner keeps of them in that order, found on up to threads
// threads.
std::vector<std::vector<std::uint32_t>> keptCircles(const UserScale& scale, double width, double height,
                                                    const std::vector<CircleRun>& runs, float radius,
                                                    int threads);

// A document of the given pixel size holding the panels, painted in order.
// Consecutive operations of one colour share one path. A circle less than a
// pixel from the last one of its path, or less than half a pixel from any
// circle of its colour and radius written since something of another colour,
// is left out: a band of rings of a one-pixel stroke shows the same without
// it, so the band of many rocks' paths costs its pixels, not its steps.
// Lines and rectangles are cut to their panel and what lies wholly outside
// it is left out, so pictures of many circles stay small and show the same
// in viewers that ignore clip paths. A run of circles is written as its
// circles drawn one by one would be; a polyline (a rock's path) becomes a
// path of its own with its points thinned (thinnedPolyline), so a picture of
// thousands of paths stays small and opens in every viewer.
std::string svgDocument(double width, double height, const std::vector<SvgPanel>& panels,
                        const std::vector<SvgCaption>& captions = {});

// The same document written into out as it is made, for pictures too large
// to hold whole.
void writeSvgDocument(std::ostream& out, double width, double height, const std::vector<SvgPanel>& panels,
                      const std::vector<SvgCaption>& captions = {});

// One surface filling a document of width by height pixels.
std::string svgOf(const PlotSurface& s, double width, double height);

}  // namespace cragwend
