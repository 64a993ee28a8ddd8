// SPDX-License-Identifier: GPL-3.0-or-later
// SVG writer; see svg_writer.h.
//
// Pixel mapping of a panel w by h pixels with user scale (left, top, width,
// height): px = (x - left) / width * w, py = (y - top) / height * h. A
// circle's radius is in x units (r * w / |width| pixels) and stays round
// whatever the aspect of the scale. Coordinates are written with one decimal,
// a tenth of a pixel.
#include "results/svg_writer.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <ostream>
#include <span>
#include <string_view>
#include <thread>
#include <utility>

#include "base/markup.h"
#include "base/parallel_tasks.h"
#include "base/plot_surface.h"

namespace cragwend {

namespace {

constexpr double kLabelSize = 11;  // px

// Appends v with one decimal, rounded as printf's "%.1f" rounds, without a
// trailing ".0" and with "-0" written "0". A picture of many circles writes
// millions of numbers: most are formatted from their tenths as an integer;
// those too large for that, or within a hair of a rounding tie, go through
// to_chars, which rounds the exact binary value.
void putNum(std::string& s, double v) {
  char buf[400];  // the longest double in fixed notation fits
  const double t = v * 10;
  if (std::abs(t) < 1e9) {
    const double r = std::nearbyint(t);
    // The product is within 1e-7 of the exact tenths; away from a tie its
    // nearest integer is the correctly rounded one.
    if (std::abs(std::abs(t - r) - 0.5) > 1e-6) {
      long long n = static_cast<long long>(r);
      char* at = buf;
      if (n < 0) {
        *at++ = '-';
        n = -n;
      }
      at = std::to_chars(at, buf + 32, n / 10).ptr;
      if (n % 10 != 0) {
        *at++ = '.';
        *at++ = static_cast<char>('0' + n % 10);
      }
      if (n == 0) at = std::copy_n("0", 1, buf);
      s.append(buf, at);
      return;
    }
  }
  const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 1);
  std::string_view text(buf, r.ec == std::errc() ? r.ptr : buf);
  if (text.size() > 2 && text.ends_with(".0")) text.remove_suffix(2);
  s += text == "-0" ? std::string_view("0") : text;
}

std::string num(double v) {
  std::string s;
  putNum(s, v);
  return s;
}

std::string hex(Rgb c) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", c.r, c.g, c.b);
  return buf;
}

std::string escaped(const std::string& text) { return markupEscaped(text); }

// The document's text; when it goes to a stream, it is handed over each time
// a path is complete and it has grown past kChunk, so a document of many
// paths is never held whole.
struct Out {
  std::string text;
  std::ostream* stream = nullptr;

  void drain(bool all = false) {
    if (stream && (all || text.size() >= kChunk)) {
      stream->write(text.data(), static_cast<std::streamsize>(text.size()));
      text.clear();
    }
  }

  static constexpr std::size_t kChunk = 1 << 18;
};

struct Mapping {
  UserScale s;
  double w, h;
  double px(double x) const { return (x - s.left) / s.width * w; }
  double py(double y) const { return (y - s.top) / s.height * h; }
  double pr(double r) const { return r * w / std::abs(static_cast<double>(s.width)); }
  // True when the pixel box [x1, x2] x [y1, y2] misses the panel entirely.
  bool outside(double x1, double y1, double x2, double y2) const {
    return std::max(x1, x2) < 0 || std::min(x1, x2) > w || std::max(y1, y2) < 0 || std::min(y1, y2) > h;
  }
  // Cuts the pixel segment to the panel (Liang-Barsky); false when nothing
  // of it is inside. Viewers that ignore clip paths then still show the
  // panel as it is.
  bool clip(double& x1, double& y1, double& x2, double& y2) const {
    const double dx = x2 - x1, dy = y2 - y1;
    double t0 = 0, t1 = 1;
    const double p[] = {-dx, dx, -dy, dy}, q[] = {x1, w - x1, y1, h - y1};
    for (int i = 0; i < 4; ++i) {
      if (p[i] == 0) {
        if (q[i] < 0) return false;
        continue;
      }
      const double t = q[i] / p[i];
      if (p[i] < 0) t0 = std::max(t0, t);
      else t1 = std::min(t1, t);
      if (t0 > t1) return false;
    }
    const double ax = x1 + t0 * dx, ay = y1 + t0 * dy;
    x2 = x1 + t1 * dx;
    y2 = y1 + t1 * dy;
    x1 = ax;
    y1 = ay;
    return true;
  }
};

// Paint style of one path: a stroke colour, a fill colour, either optional.
struct Style {
  std::optional<Rgb> stroke, fill;
  friend bool operator==(const Style& a, const Style& b) { return a.stroke == b.stroke && a.fill == b.fill; }
};

Style styleOf(const DrawOp& op) {
  switch (op.kind) {
    case DrawOp::Kind::Line:
    case DrawOp::Kind::Lines:
    case DrawOp::Kind::Polyline:
    case DrawOp::Kind::Box: return {op.colour, std::nullopt};
    case DrawOp::Kind::FilledBox: return {std::nullopt, op.colour};
    case DrawOp::Kind::Circle:
    case DrawOp::Kind::Circles: return {op.colour, op.filled ? std::optional<Rgb>(op.fill) : std::nullopt};
  }
  return {};
}

bool finite(float a, float b) { return std::isfinite(a) && std::isfinite(b); }

double squared(double dx, double dy) { return dx * dx + dy * dy; }

double cross(double ax, double ay, double bx, double by) { return ax * by - ay * bx; }

// Whether every point from..to-1 of p lies within tol of the segment
// p[k] -> p[to]: within tol of its line and not beyond its ends by more.
// The tests are made on the products with len, so the loop, run for every
// point of every path, has no division.
bool allNear(const std::vector<PixelPoint>& p, size_t k, size_t from, size_t to, double tol) {
  const double dx = p[to].x - p[k].x, dy = p[to].y - p[k].y, len = std::hypot(dx, dy);
  const double reach = tol * len, beyond = len * len + reach;
  for (size_t i = from; i < to; ++i) {
    const double ex = p[i].x - p[k].x, ey = p[i].y - p[k].y;
    if (len == 0) {
      if (std::hypot(ex, ey) > tol) return false;
      continue;
    }
    const double along = ex * dx + ey * dy;  // times len
    if (std::abs(cross(dx, dy, ex, ey)) > reach || along < -reach || along > beyond) return false;
  }
  return true;
}

// Whether a circle (pixels) has a part on the panel.
bool circleShows(double cx, double cy, double r, const Mapping& m) {
  return r > 0 && !m.outside(cx - r, cy - r, cx + r, cy + r);
}

struct Centre {
  double x, y, r;
};

// A circle whose centre lies within a pixel of the last one written, with
// the same radius, is left out.
bool nearLastCircle(const std::optional<Centre>& last, double cx, double cy, double r) {
  return last && last->r == r && squared(cx - last->x, cy - last->y) < 1.0;
}

// The circles of one style written since anything of another style: a
// circle whose centre lies within kCircleMerge pixels of one of them, with
// the same radius, is left out. Its ring of a one-pixel stroke lies within
// that distance of a ring of the same colour painted already, so it adds
// nothing the picture shows; a band of thousands of rocks' rings then costs
// what its pixels need. The centres are found through a grid of cells
// kCircleMerge wide over the panel and a margin around it; a circle centred
// off the grid is always written.
class CircleGrid {
 public:
  // False when a written circle lies that near; otherwise records this one.
  bool add(double cx, double cy, double r, const Mapping& m) {
    if (cols_ == 0) size(m);
    long cell = 0;
    if (!place(cx, cy, cell)) return true;
    if (nearIn(cell, cx, cy, r)) return false;
    record(cell, cx, cy, r);
    return true;
  }

  // Whether a recorded circle lies that near, reading only; a circle off
  // the grid has none near. The grid must be sized (prepare) first.
  bool near(double cx, double cy, double r) const {
    long cell = 0;
    return place(cx, cy, cell) && nearIn(cell, cx, cy, r);
  }

  void prepare(const Mapping& m) {
    if (cols_ == 0) size(m);
  }

  void clear() {
    for (size_t cell : used_) heads_[cell] = -1;
    used_.clear();
    kept_.clear();
  }

 private:
  static constexpr double kCircleMerge = 0.5;   // pixels
  static constexpr double kMarginPx = 64;       // off the panel, pixels
  static constexpr double kLargestGrid = 1 << 24;  // cells: larger panels go without

  // The cell of a centre; false off the grid.
  bool place(double cx, double cy, long& cell) const {
    const double gx = (cx + kMarginPx) / kCircleMerge, gy = (cy + kMarginPx) / kCircleMerge;
    if (!(gx >= 1 && gy >= 1 && gx < cols_ - 1 && gy < rows_ - 1)) return false;
    cell = static_cast<long>(gy) * cols_ + static_cast<long>(gx);
    return true;
  }

  bool nearIn(long cell, double cx, double cy, double r) const {
    for (long j = -1; j <= 1; ++j)
      for (long i = -1; i <= 1; ++i)
        for (int c = heads_[static_cast<size_t>(cell + j * cols_ + i)]; c >= 0; c = kept_[static_cast<size_t>(c)].next) {
          const Kept& k = kept_[static_cast<size_t>(c)];
          if (k.r == r && squared(cx - k.x, cy - k.y) < kCircleMerge * kCircleMerge) return true;
        }
    return false;
  }

  void record(long cell, double cx, double cy, double r) {
    const auto at = static_cast<size_t>(cell);
    if (heads_[at] < 0) used_.push_back(at);
    kept_.push_back(Kept{cx, cy, r, heads_[at]});
    heads_[at] = static_cast<int>(kept_.size() - 1);
  }

  void size(const Mapping& m) {
    const double cols = std::ceil((m.w + 2 * kMarginPx) / kCircleMerge) + 2;
    const double rows = std::ceil((m.h + 2 * kMarginPx) / kCircleMerge) + 2;
    if (!(cols * rows <= kLargestGrid)) {
      cols_ = rows_ = 1;  // nothing fits: every circle is written
      return;
    }
    cols_ = static_cast<long>(cols);
    rows_ = static_cast<long>(rows);
    heads_.assign(static_cast<size_t>(cols_ * rows_), -1);
  }

  struct Kept {
    double x, y, r;
    int next;
  };
  long cols_ = 0, rows_ = 0;
  std::vector<int> heads_;
  std::vector<size_t> used_;
  std::vector<Kept> kept_;
};

// Whether a circle (pixels) is written after those written before it in its
// style: it shows on the panel, and lies neither within a pixel of the last
// one nor within half a pixel of any. Recorded in last and grid when so.
bool circleWritten(double cx, double cy, double r, const Mapping& m, std::optional<Centre>& last, CircleGrid& grid) {
  if (!circleShows(cx, cy, r, m) || nearLastCircle(last, cx, cy, r) || !grid.add(cx, cy, r, m)) return false;
  last = Centre{cx, cy, r};
  return true;
}

// Collects the subpaths of consecutive operations of one style.
class PathBuilder {
 public:
  explicit PathBuilder(Out& out) : out_(out) {}
  ~PathBuilder() { flush(); }

  // Adds an operation; a polyline or a run of circles with its points. Each
  // line and circle of them is written as the same line or circle drawn
  // alone would be, so the two ways of drawing give the same document.
  void add(const DrawOp& op, const PlotPoints& points, const Mapping& m) {
    if (op.kind == DrawOp::Kind::Polyline) addPolyline(op, points, m);
    else addOther(op, points, m);
  }

  // A polyline made beforehand (polylineText), written where add would
  // have written it.
  void addMade(const std::string& text) {
    flush();
    lastCircle_.reset();
    written_.clear();
    out_.text += text;
    out_.drain();
  }

  // The text add writes for a polyline: a polyline starts and ends a path
  // of its own and carries nothing of the operations before it over, so its
  // text can be made apart from them.
  static std::string polylineText(const DrawOp& op, const PlotPoints& points, const Mapping& m) {
    Out alone;
    PathBuilder(alone).addPolyline(op, points, m);
    return std::move(alone.text);
  }

 private:
  void addPolyline(const DrawOp& op, const PlotPoints& points, const Mapping& m) {
    {
      // A polyline (a rock's path) is a path of its own, its points thinned
      // to what the picture's pixels can show; points that are not numbers
      // break it into runs.
      flush();
      lastCircle_.reset();
      written_.clear();
      std::vector<PixelPoint> run;
      const auto drawRun = [&] {
        const std::vector<size_t> kept = thinnedPolyline(run, kThinningTolerance);
        for (size_t i = 1; i < kept.size(); ++i) {
          use(styleOf(op));
          const PixelPoint a = run[kept[i - 1]], b = run[kept[i]];
          addSegment(a.x, a.y, b.x, b.y, m);
        }
        run.clear();
      };
      for (const PlotPoint& p : points) {
        if (finite(p.x, p.y)) run.push_back({m.px(p.x), m.py(p.y)});
        else drawRun();
      }
      drawRun();
      flush();
    }
  }

  void addOther(const DrawOp& op, const PlotPoints& points, const Mapping& m) {
    if (op.kind == DrawOp::Kind::Lines) {
      for (size_t i = 1; i < points.size(); ++i) {
        const PlotPoint a = points[i - 1], b = points[i];
        if (!finite(a.x, a.y) || !finite(b.x, b.y)) continue;
        use(styleOf(op));
        addSegment(m.px(a.x), m.py(a.y), m.px(b.x), m.py(b.y), m);
      }
      return;
    }
    if (op.kind == DrawOp::Kind::Circles) {
      if (!std::isfinite(op.x2)) return;
      const Style st = styleOf(op);
      bool styled = false;  // as each circle drawn alone takes its style
      for (const PlotPoint& c : points) {
        if (!finite(c.x, c.y)) continue;
        if (!styled) use(st);
        styled = true;
        addCircle(c.x, c.y, op.x2, m);
      }
      return;
    }
    if (!finite(op.x1, op.y1) || !finite(op.x2, op.y2)) return;
    use(styleOf(op));
    if (op.kind == DrawOp::Kind::Line) addLine(op, m);
    else if (op.kind == DrawOp::Kind::Circle) addCircle(op.x1, op.y1, op.x2, m);
    else addBox(op, m);
  }

 public:
  void flush() {
    if (open_ && !d_.empty()) {
      std::string& text = out_.text;
      text += "<path d=\"" + d_ + "\" fill=\"" + (style_.fill ? hex(*style_.fill) : "none") + "\"";
      if (style_.stroke) text += " stroke=\"" + hex(*style_.stroke) + "\"";
      text += "/>\n";
      out_.drain();
    }
    d_.clear();
    last_.clear();
    lineEnd_.clear();
    subpaths_ = 0;
    open_ = false;
  }

 private:
  // Starts a new path when the style changes.
  void use(const Style& st) {
    if (open_ && !(st == style_)) {
      flush();
      lastCircle_.reset();
      written_.clear();
    }
    style_ = st;
    open_ = true;
  }

  // Adds the subpath in shape_ unless it is the last one again.
  void appendShape() {
    if (shape_ == last_) return;  // the same shape at the same pixel place
    startSubpath();
    d_ += shape_;
    last_.swap(shape_);
  }

  // Long paths are split: some renderers give up on a path of megabytes.
  void startSubpath() {
    if (subpaths_ >= kSubpathsPerPath) {
      const Style keep = style_;
      const auto circle = lastCircle_;
      flush();
      style_ = keep;
      open_ = true;
      lastCircle_ = circle;
    }
    ++subpaths_;
  }

  void addLine(const DrawOp& op, const Mapping& m) {
    addSegment(m.px(op.x1), m.py(op.y1), m.px(op.x2), m.py(op.y2), m);
  }

  void addSegment(double x1, double y1, double x2, double y2, const Mapping& m) {
    if (!m.clip(x1, y1, x2, y2)) return;
    pair(from_, x1, y1);
    pair(to_, x2, y2);
    if (from_ == to_) return;  // a zero-length line paints nothing
    // After "M x y" further coordinate pairs are line-tos: a line that starts
    // where the last one ended continues it.
    if (!lineEnd_.empty() && from_ == lineEnd_) {
      d_ += ' ';
      d_ += to_;
    } else {
      startSubpath();
      d_ += 'M';
      d_ += from_;
      d_ += ' ';
      d_ += to_;
    }
    lineEnd_.swap(to_);
    last_.clear();
  }

  static void pair(std::string& s, double x, double y) {
    s.clear();
    putNum(s, x);
    s += ' ';
    putNum(s, y);
  }

  // A circle whose centre lies within a pixel of the last one written, with
  // the same radius, adds no pixel to the band of one-pixel rings it stands
  // in and is left out: a rock's band of a circle per step then costs what
  // its pixels need, not what its steps number.
  void addCircle(float x, float y, float radius, const Mapping& m) {
    const double cx = m.px(x), cy = m.py(y), r = m.pr(radius);
    if (!circleWritten(cx, cy, r, m, lastCircle_, written_)) return;
    if (r != shapeR_) {  // the radius part of the text, made once per radius
      shapeR_ = r;
      rs_.clear();
      putNum(rs_, r);
      ds_.clear();
      putNum(ds_, 2 * r);
    }
    shape_ = "M";
    putNum(shape_, cx - r);
    shape_ += ' ';
    putNum(shape_, cy);
    shape_ += 'a';
    (((((shape_ += rs_) += ' ') += rs_) += " 0 1 0 ") += ds_) += " 0a";
    (((((shape_ += rs_) += ' ') += rs_) += " 0 1 0-") += ds_) += " 0";
    appendShape();
    lineEnd_.clear();
  }

  // An outline is four segments, each cut to the panel; a filled rectangle
  // is cut to the panel, its corners sorted so that every rectangle winds
  // the same way and filled ones in one path never cancel.
  void addBox(const DrawOp& op, const Mapping& m) {
    double x1 = std::min(m.px(op.x1), m.px(op.x2)), x2 = std::max(m.px(op.x1), m.px(op.x2));
    double y1 = std::min(m.py(op.y1), m.py(op.y2)), y2 = std::max(m.py(op.y1), m.py(op.y2));
    if (m.outside(x1, y1, x2, y2)) return;
    if (op.kind == DrawOp::Kind::Box) {
      addSegment(x1, y1, x2, y1, m);
      addSegment(x2, y1, x2, y2, m);
      addSegment(x2, y2, x1, y2, m);
      addSegment(x1, y2, x1, y1, m);
      return;
    }
    x1 = std::max(x1, 0.0);
    y1 = std::max(y1, 0.0);
    x2 = std::min(x2, m.w);
    y2 = std::min(y2, m.h);
    shape_ = "M";
    pair(from_, x1, y1);
    shape_ += from_;
    shape_ += 'H';
    putNum(shape_, x2);
    shape_ += 'V';
    putNum(shape_, y2);
    shape_ += 'H';
    putNum(shape_, x1);
    shape_ += 'Z';
    appendShape();
    lineEnd_.clear();
  }

  static constexpr int kSubpathsPerPath = 1000;

  Out& out_;
  Style style_;
  bool open_ = false;
  std::string d_, last_, lineEnd_;
  std::string shape_, from_, to_, rs_, ds_;  // texts being made, kept for their room
  double shapeR_ = -1;
  int subpaths_ = 0;
  std::optional<Centre> lastCircle_;
  CircleGrid written_;
};

void writeLabels(std::string& out, const PlotSurface& s, const Mapping& m) {
  for (const auto& [name, label] : s.labels()) {
    if (!label.visible) continue;
    out += "<text x=\"" + num(m.px(label.left)) + "\" y=\"" + num(m.py(label.top) + 0.8 * kLabelSize) + "\"";
    if (label.alignRight) out += " text-anchor=\"end\"";
    out += ">" + escaped(label.text) + "</text>\n";
  }
}

void writeZoomRect(std::string& out, const PlotSurface& s, const Mapping& m) {
  const PlotRect& z = s.zoomRect();
  if (!z.visible) return;
  // The rectangle hangs down from its top edge by its height, as it is shown
  // on a plot whose y grows upwards.
  const double xa = m.px(z.left), xb = m.px(z.left + z.width);
  const double ya = m.py(z.top), yb = m.py(z.top - z.height);
  out += "<rect x=\"" + num(std::min(xa, xb)) + "\" y=\"" + num(std::min(ya, yb)) + "\" width=\"" +
         num(std::abs(xb - xa)) + "\" height=\"" + num(std::abs(yb - ya)) + "\"";
  out += z.filled ? " fill=\"" + hex(z.colour) + "\"" : " fill=\"none\" stroke=\"" + hex(z.colour) + "\"";
  out += "/>\n";
}

// The operations of a surface in order. The texts of its polylines (the
// paths of the rocks, most of a large picture's work) are made a batch at a
// time on several threads, then written in their places.
void writeOps(Out& sink, const PlotSurface& s, const Mapping& m) {
  constexpr size_t kBatch = 512;
  const std::vector<DrawOp>& ops = s.ops();
  const int threads = svgWriterThreads();
  PathBuilder paths(sink);
  std::vector<std::string> made(kBatch);
  std::vector<Task> tasks;
  for (size_t from = 0; from < ops.size(); from += kBatch) {
    const size_t to = std::min(ops.size(), from + kBatch);
    tasks.clear();
    for (size_t i = from; i < to; ++i)
      if (ops[i].kind == DrawOp::Kind::Polyline)
        tasks.push_back([&, i] { made[i - from] = PathBuilder::polylineText(ops[i], s.points(ops[i]), m); });
    runTasks(tasks, tasks.size() > 1 ? threads : 1);
    for (size_t i = from; i < to; ++i) {
      if (ops[i].kind == DrawOp::Kind::Polyline) {
        paths.addMade(made[i - from]);
        made[i - from].clear();
      } else {
        paths.add(ops[i], s.points(ops[i]), m);
      }
    }
  }
}

// A panel is a group moved to its place and clipped to its box (the
// segments and rectangles are cut to it already; the clip catches circles).
void writePanel(Out& sink, const SvgPanel& p, int index) {
  std::string& out = sink.text;
  const PlotSurface& s = *p.surface;
  const Mapping m{s.scale(), p.width, p.height};
  const std::string box = "width=\"" + num(p.width) + "\" height=\"" + num(p.height) + "\"";
  const std::string id = "panel" + std::to_string(index);
  out += "<defs><clipPath id=\"" + id + "\"><rect " + box + "/></clipPath></defs>\n";
  out += "<g transform=\"translate(" + num(p.x) + " " + num(p.y) + ")\" clip-path=\"url(#" + id + ")\">\n";
  out += "<rect " + box + " fill=\"" + hex(s.background()) + "\"/>\n";
  writeOps(sink, s, m);
  writeLabels(out, s, m);
  writeZoomRect(out, s, m);
  out += "<rect " + box + " fill=\"none\" stroke=\"#808080\"/>\n</g>\n";
}

void writeCaption(std::string& out, const SvgCaption& c) {
  if (c.framed) {
    const double w = 0.6 * c.size * static_cast<double>(c.text.size()) + 2 * c.size, h = 1.6 * c.size;
    out += "<rect x=\"" + num(c.x - w / 2) + "\" y=\"" + num(c.y - 1.15 * c.size) + "\" width=\"" + num(w) +
           "\" height=\"" + num(h) + "\" fill=\"#ffffff\" stroke=\"#000000\"/>\n";
  }
  out += "<text x=\"" + num(c.x) + "\" y=\"" + num(c.y) + "\" font-size=\"" + num(c.size) +
         "\" text-anchor=\"middle\">" + escaped(c.text) + "</text>\n";
}

void writeDocument(Out& sink, double width, double height, const std::vector<SvgPanel>& panels,
                   const std::vector<SvgCaption>& captions) {
  std::string& out = sink.text;
  out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + num(width) + "\" height=\"" + num(height) +
         "\" viewBox=\"0 0 " + num(width) + " " + num(height) + "\" font-family=\"sans-serif\" font-size=\"" +
         num(kLabelSize) + "\" stroke-width=\"1\">\n";
  out += "<rect width=\"" + num(width) + "\" height=\"" + num(height) + "\" fill=\"#f0f0f0\"/>\n";
  for (const SvgCaption& c : captions) writeCaption(out, c);
  int index = 0;
  for (const SvgPanel& p : panels)
    if (p.surface && p.width > 0 && p.height > 0) writePanel(sink, p, ++index);
  out += "</svg>\n";
  sink.drain(true);
}

}  // namespace

// Greedy from the first point: a point is dropped while it and the points
// dropped since the last kept one all lie within tol of the segment from
// that kept point to the point after it. The run of dropped points is held
// to kMaxDropped, which bounds the work per point.
std::vector<size_t> thinnedPolyline(const std::vector<PixelPoint>& p, double tol) {
  constexpr size_t kMaxDropped = 32;
  std::vector<size_t> kept;
  if (p.empty()) return kept;
  kept.push_back(0);
  size_t k = 0;
  for (size_t i = 1; i + 1 < p.size(); ++i) {
    if (i - k <= kMaxDropped && allNear(p, k, k + 1, i + 1, tol)) continue;
    kept.push_back(i);
    k = i;
  }
  if (p.size() > 1) kept.push_back(p.size() - 1);
  return kept;
}

// The writer's own choice of circles, made beforehand.
struct CircleRunThinner::State {
  Mapping m;
  std::optional<Centre> last;
  CircleGrid grid;
};

CircleRunThinner::CircleRunThinner(const UserScale& s, double width, double height)
    : state_(std::make_unique<State>(State{Mapping{s, width, height}, std::nullopt, CircleGrid{}})) {}

CircleRunThinner::~CircleRunThinner() = default;

bool CircleRunThinner::keep(float x, float y, float radius) {
  const Mapping& m = state_->m;
  return circleWritten(m.px(x), m.py(y), m.pr(radius), m, state_->last, state_->grid);
}

namespace {

// A circle of a run that no circle kept in an earlier round lies near, in
// pixels, with its place in the run.
struct Candidate {
  double x, y;
  std::uint32_t index;
};

// The circles of runs [from, to) that show and lie near no circle the grid
// holds, each run's in candidates[run].
void findCandidates(const std::vector<CircleRun>& runs, size_t from, size_t to, double r, const Mapping& m,
                    const CircleGrid& grid, std::vector<std::vector<Candidate>>& candidates) {
  for (size_t k = from; k < to; ++k) {
    std::vector<Candidate>& out = candidates[k];
    out.clear();
    const CircleRun& run = runs[k];
    for (size_t i = 0; i < run.n; ++i) {
      const double cx = m.px(run.x[i]), cy = m.py(run.y[i]);
      if (circleShows(cx, cy, r, m) && !grid.near(cx, cy, r)) out.push_back({cx, cy, static_cast<std::uint32_t>(i)});
    }
  }
}

}  // namespace

int svgWriterThreads() { return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u)); }

// A circle is written only if no circle written before it lies near, and
// whatever was kept before a round is all kept before each of its circles.
// So a round of runs is first sifted against the circles of the rounds
// before it, on several threads and reading only; a circle that one of them
// lies near is left out, as it would be in order. The few left are then
// taken in order with the full rule, which sees every circle written before
// them: the circles left out change nothing that rule reads. Rounds grow
// from one run, since the first runs find nothing kept to be sifted by.
std::vector<std::vector<std::uint32_t>> keptCircles(const UserScale& s, double width, double height,
                                                    const std::vector<CircleRun>& runs, float radius,
                                                    int threads) {
  constexpr size_t kLargestRound = 256;
  const Mapping m{s, width, height};
  const double r = m.pr(radius);
  std::vector<std::vector<std::uint32_t>> kept(runs.size());
  std::vector<std::vector<Candidate>> candidates(runs.size());
  CircleGrid grid;
  grid.prepare(m);
  std::optional<Centre> last;
  std::vector<Task> tasks;
  for (size_t from = 0, round = 1; from < runs.size(); from += round, round = std::min(2 * round, kLargestRound)) {
    const size_t to = std::min(runs.size(), from + round);
    const size_t chunk = std::max<size_t>(1, (to - from) / (4 * static_cast<size_t>(std::max(1, threads))));
    tasks.clear();
    for (size_t a = from; a < to; a += chunk)
      tasks.push_back([&, a] { findCandidates(runs, a, std::min(to, a + chunk), r, m, grid, candidates); });
    runTasks(tasks, tasks.size() > 1 ? threads : 1);
    for (size_t k = from; k < to; ++k) {
      for (const Candidate& c : candidates[k]) {
        if (nearLastCircle(last, c.x, c.y, r) || !grid.add(c.x, c.y, r, m)) continue;
        last = Centre{c.x, c.y, r};
        kept[k].push_back(c.index);
      }
      std::vector<Candidate>().swap(candidates[k]);
    }
  }
  return kept;
}

std::string svgDocument(double width, double height, const std::vector<SvgPanel>& panels,
                        const std::vector<SvgCaption>& captions) {
  Out sink;
  writeDocument(sink, width, height, panels, captions);
  return std::move(sink.text);
}

void writeSvgDocument(std::ostream& out, double width, double height, const std::vector<SvgPanel>& panels,
                      const std::vector<SvgCaption>& captions) {
  Out sink{{}, &out};
  writeDocument(sink, width, height, panels, captions);
}

std::string svgOf(const PlotSurface& s, double width, double height) {
  return svgDocument(width, height, {SvgPanel{&s, 0, 0, width, height}});
}

}  // namespace cragwend
