// SPDX-License-Identifier: GPL-3.0-or-later
// Plot widget; see plot_widget.h.
#include "gui/plot_widget.h"

#include <QImage>
#include <QLineF>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVector>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "base/plot_surface.h"

namespace cragwend::gui {

namespace {

QColor qcolour(Rgb c) { return QColor(c.r, c.g, c.b); }

// Beyond this many lines and circles to paint at once, lines drop
// antialiasing and circles are stamped: a zone of influence of hundreds of
// thousands of circles must still render in well under a second.
constexpr size_t kLargeCount = 20000;

}  // namespace

// Many circles at once (a zone of influence) are written straight into the
// picture's pixels: a one-pixel outline from the midpoint circle algorithm
// (and, for filled circles, the rows inside it), centred on the nearest
// device pixel. Drawing them one by one through the painter would take
// seconds for half a million circles; this takes a small fraction of that.
class CircleRaster {
 public:
  // Writes a circle of radius rpx (device pixels) centred at (cx, cy).
  void draw(QImage& img, double cx, double cy, double rpx, Rgb outline, bool filled, Rgb fill) {
    const int r = static_cast<int>(std::lround(std::abs(rpx)));
    const int x0 = static_cast<int>(std::lround(cx)), y0 = static_cast<int>(std::lround(cy));
    const int w = img.width(), h = img.height();
    if (x0 + r < 0 || y0 + r < 0 || x0 - r >= w || y0 - r >= h) return;
    const Shape& sh = shape(r);
    const auto bpl = img.bytesPerLine();
    uchar* bits = img.bits();
    auto row = [&](int y) { return reinterpret_cast<quint32*>(bits + static_cast<qsizetype>(y) * bpl); };
    if (filled) {
      const quint32 c = argb(fill);
      for (int dy = -r; dy <= r; ++dy) {
        const int y = y0 + dy;
        if (y < 0 || y >= h) continue;
        const int half = sh.halfWidth[static_cast<size_t>(dy + r)];
        quint32* line = row(y);
        for (int x = std::max(0, x0 - half), xe = std::min(w - 1, x0 + half); x <= xe; ++x) line[x] = c;
      }
    }
    const quint32 c = argb(outline);
    for (const auto& [dx, dy] : sh.outline) {
      const int x = x0 + dx, y = y0 + dy;
      if (x >= 0 && y >= 0 && x < w && y < h) row(y)[x] = c;
    }
  }

 private:
  struct Shape {
    std::vector<std::pair<int, int>> outline;
    std::vector<int> halfWidth;  // rows -r..r
  };

  static quint32 argb(Rgb c) { return 0xff000000u | (quint32(c.r) << 16) | (quint32(c.g) << 8) | quint32(c.b); }

  const Shape& shape(int r) {
    if (static_cast<size_t>(r) >= shapes_.size()) shapes_.resize(static_cast<size_t>(r) + 1);
    Shape& sh = shapes_[static_cast<size_t>(r)];
    if (!sh.halfWidth.empty()) return sh;
    // Midpoint circle: one octant, mirrored eight ways.
    for (int x = r, y = 0, err = 1 - r; x >= y; ++y) {
      for (auto [a, b] : {std::pair{x, y}, {y, x}, {-y, x}, {-x, y}, {-x, -y}, {-y, -x}, {y, -x}, {x, -y}})
        sh.outline.emplace_back(a, b);
      if (err < 0) {
        err += 2 * y + 3;
      } else {
        err += 2 * (y - x) + 5;
        --x;
      }
    }
    std::sort(sh.outline.begin(), sh.outline.end());
    sh.outline.erase(std::unique(sh.outline.begin(), sh.outline.end()), sh.outline.end());
    for (int dy = -r; dy <= r; ++dy)
      sh.halfWidth.push_back(static_cast<int>(std::floor(std::sqrt(double(r) * r - double(dy) * dy))));
    return sh;
  }

  std::vector<Shape> shapes_;
};

// The marks of an animated run are small unfilled circles, hundreds of
// thousands of them; the painter spends about half a microsecond on each.
// A small circle is instead copied from a stamp: the same antialiased circle,
// painted once by the painter with the centre's position within its pixel
// rounded to a thirty-second of a pixel, and blended onto the picture as the
// painter blends (source over, premultiplied). A shade of an outline pixel
// may differ from the painter's by a few levels; nothing moves. One sheet of
// stamps holds the 32 by 32 positions of one radius and colour; it costs
// about what painting a thousand circles costs, so the first thousand
// circles of a radius and colour after a paint from scratch are left to the
// painter. Which circles are stamped thus follows from the operations alone,
// however they are spread over paints.
class CircleStamps {
 public:
  // Stamps serve circles up to this radius in device pixels.
  static constexpr double kMaxRadius = 4.0;
  static bool serves(bool filled, double rpx) { return !filled && std::abs(rpx) <= kMaxRadius; }

  // Counts a circle the stamps could serve; true once its radius and colour
  // have been seen often enough since the last restart to be worth a sheet.
  bool worthIt(double rpx, Rgb c) {
    for (Seen& s : seen_)
      if (s.radius == rpx && s.colour == c) return ++s.count > kPainterFirst;
    seen_.push_back({rpx, c, 1});
    return 1 > kPainterFirst;
  }
  // A paint from scratch begins: counting starts again (the sheets stay).
  void restart() { seen_.clear(); }

  // Blends the circle of radius rpx around (cx, cy), in device pixels, with
  // a one-pixel outline in the colour c.
  void draw(QImage& img, double cx, double cy, double rpx, Rgb c) {
    const Sheet& sheet = sheetFor(rpx, c);
    const double fx = std::floor(cx * kSteps + 0.5) / kSteps, fy = std::floor(cy * kSteps + 0.5) / kSteps;
    if (!(std::abs(fx) < 1e6 && std::abs(fy) < 1e6)) return;  // off the picture, or not a number
    const double ix = std::floor(fx), iy = std::floor(fy);
    const int sub = static_cast<int>((fy - iy) * kSteps) * kSteps + static_cast<int>((fx - ix) * kSteps);
    blend(img, sheet, sub, static_cast<int>(ix), static_cast<int>(iy));
  }

 private:
  static constexpr int kSteps = 32;  // positions per pixel, each way
  static constexpr int kPainterFirst = 1000;

  struct Seen {
    double radius;
    Rgb colour;
    int count;
  };
  std::vector<Seen> seen_;

  // A stamp's pixels that the circle touches, relative to its centre's
  // whole pixel.
  struct Dot {
    int dx, dy;
    quint32 argb;  // premultiplied
  };
  struct Sheet {
    double radius = 0;
    Rgb colour;
    int reach = 0;               // no dot lies further than this from the centre, either way
    std::vector<Dot> dots;       // the stamps' dots, one stamp after the other
    std::vector<size_t> starts;  // where each stamp's dots begin, and where the last one's end
  };

  const Sheet& sheetFor(double rpx, Rgb c) {
    for (const Sheet& sh : sheets_)
      if (sh.radius == rpx && sh.colour == c) return sh;
    // A zoomed view brings new radii; the sheets of old ones are let go.
    if (sheets_.size() >= 16) sheets_.clear();
    sheets_.push_back(paintSheet(rpx, c));
    return sheets_.back();
  }

  // Each stamp is painted in its own cell of one image, with room around
  // the circle for the antialiased pixels on both sides of its outline.
  static Sheet paintSheet(double rpx, Rgb c) {
    Sheet sh;
    sh.radius = rpx;
    sh.colour = c;
    const int centre = static_cast<int>(std::ceil(rpx)) + 3, cell = 2 * centre + 1;
    QImage img(cell * kSteps, cell * kSteps, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    {
      QPainter g(&img);
      g.setRenderHint(QPainter::Antialiasing, true);
      g.setPen(QPen(qcolour(c), 0));
      g.setBrush(Qt::NoBrush);
      for (int sy = 0; sy < kSteps; ++sy)
        for (int sx = 0; sx < kSteps; ++sx)
          g.drawEllipse(QPointF(sx * cell + centre + double(sx) / kSteps, sy * cell + centre + double(sy) / kSteps),
                        rpx, rpx);
    }
    sh.reach = centre + 1;
    for (int sy = 0; sy < kSteps; ++sy)
      for (int sx = 0; sx < kSteps; ++sx) {
        sh.starts.push_back(sh.dots.size());
        for (int y = 0; y < cell; ++y) {
          const auto* line = reinterpret_cast<const quint32*>(img.constScanLine(sy * cell + y)) + sx * cell;
          for (int x = 0; x < cell; ++x)
            if (line[x] != 0) sh.dots.push_back({x - centre, y - centre, line[x]});
        }
      }
    sh.starts.push_back(sh.dots.size());
    return sh;
  }

  // x * a / 255 for each of the four bytes of x, rounded as the painter
  // rounds it.
  static quint32 byteMul(quint32 x, quint32 a) {
    quint32 t = (x & 0xff00ffu) * a;
    t = ((t + ((t >> 8) & 0xff00ffu) + 0x800080u) >> 8) & 0xff00ffu;
    x = ((x >> 8) & 0xff00ffu) * a;
    x = (x + ((x >> 8) & 0xff00ffu) + 0x800080u) & 0xff00ff00u;
    return x | t;
  }

  static void blend(QImage& img, const Sheet& sh, int sub, int cx, int cy) {
    const int w = img.width(), h = img.height();
    if (cx + sh.reach < 0 || cy + sh.reach < 0 || cx - sh.reach >= w || cy - sh.reach >= h) return;
    const bool inside = cx >= sh.reach && cy >= sh.reach && cx + sh.reach < w && cy + sh.reach < h;
    const auto bpl = img.bytesPerLine();
    uchar* bits = img.bits();
    for (size_t i = sh.starts[static_cast<size_t>(sub)], e = sh.starts[static_cast<size_t>(sub) + 1]; i < e; ++i) {
      const Dot& d = sh.dots[i];
      const int x = cx + d.dx, y = cy + d.dy;
      if (!inside && (x < 0 || y < 0 || x >= w || y >= h)) continue;
      quint32& p = reinterpret_cast<quint32*>(bits + static_cast<qsizetype>(y) * bpl)[x];
      p = d.argb + byteMul(p, 255u - (d.argb >> 24));
    }
  }

  std::vector<Sheet> sheets_;
};

struct PlotWidget::Cache {
  CircleRaster circles;
  CircleStamps stamps;
  QImage picture;                 // background and drawing operations
  QVector<QLineF> polyline;       // a polyline's lines in pixels, kept for the next one
  const PlotSurface* surface = nullptr;
  std::uint64_t generation = 0;   // surface generation the picture shows
  size_t opsPainted = 0;          // operations already on the picture
  std::uint64_t revision = 0;     // surface revision at the last paint
  PlotWidget::View view;          // the view the picture shows
  std::uint64_t fullRenders = 0;
  std::uint64_t opsRendered = 0;
  bool valid = false;
};

PlotWidget::PlotWidget(const PlotSurface* surface, QWidget* parent)
    : QWidget(parent), surface_(surface), cache_(std::make_unique<Cache>()) {
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMinimumSize(40, 20);
}

PlotWidget::~PlotWidget() = default;

void PlotWidget::setSurface(const PlotSurface* surface) {
  surface_ = surface;
  cache_->valid = false;
  update();
}

std::uint64_t PlotWidget::fullRenders() const { return cache_->fullRenders; }
std::uint64_t PlotWidget::opsRendered() const { return cache_->opsRendered; }

QPointF PlotWidget::toUser(QPointF px) const {
  if (!surface_) return px;
  const UserScale s = shown();
  return {s.left + px.x() / std::max(1, width()) * s.width, s.top + px.y() / std::max(1, height()) * s.height};
}

QPointF PlotWidget::toPixel(QPointF u) const {
  if (!surface_) return u;
  const UserScale s = shown();
  return {(u.x() - s.left) / s.width * width(), (u.y() - s.top) / s.height * height()};
}

// The pixel rectangle an operation may touch, with a pixel to spare for the
// pen and antialiasing.
QRectF PlotWidget::opBounds(const DrawOp& op) const {
  const double rpx = std::abs(op.x2 * width() / static_cast<double>(shown().width));
  QRectF r;
  switch (op.kind) {
    case DrawOp::Kind::Circle: {
      const QPointF c = toPixel({op.x1, op.y1});
      r = QRectF(c.x() - rpx, c.y() - rpx, 2 * rpx, 2 * rpx);
      break;
    }
    case DrawOp::Kind::Polyline:
    case DrawOp::Kind::Lines:
    case DrawOp::Kind::Circles: {
      // The box of the points, and for circles their radius around it.
      constexpr double inf = std::numeric_limits<double>::infinity();
      double x0 = inf, y0 = inf, x1 = -inf, y1 = -inf;
      for (const PlotPoint& u : surface_->points(op)) {
        const QPointF c = toPixel({u.x, u.y});
        if (!std::isfinite(c.x()) || !std::isfinite(c.y())) continue;
        x0 = std::min(x0, c.x());
        y0 = std::min(y0, c.y());
        x1 = std::max(x1, c.x());
        y1 = std::max(y1, c.y());
      }
      if (x0 > x1) return {};
      r = QRectF(QPointF(x0, y0), QPointF(x1, y1));
      if (op.kind == DrawOp::Kind::Circles) r.adjust(-rpx, -rpx, rpx, rpx);
      break;
    }
    default: r = QRectF(toPixel({op.x1, op.y1}), toPixel({op.x2, op.y2})).normalized();
  }
  return r.adjusted(-2, -2, 2, 2);
}

// How much painting an operation is: a polyline or a run of circles counts
// its points. Small unfilled circles, which stamps mostly paint quickly,
// count only when countStamped is set.
size_t PlotWidget::paintWork(size_t from, size_t to, bool countStamped) const {
  const auto& ops = surface_->ops();
  const double devPerUnit = width() * devicePixelRatioF() / std::abs(static_cast<double>(shown().width));
  size_t work = 0;
  for (size_t i = from; i < to; ++i) {
    const DrawOp& op = ops[i];
    if (!countStamped && stamped(op, devPerUnit)) continue;
    work += std::max<size_t>(1, op.count);
  }
  return work;
}

bool PlotWidget::stamped(const DrawOp& op, double devPerUnit) {
  return (op.kind == DrawOp::Kind::Circle || op.kind == DrawOp::Kind::Circles) &&
         CircleStamps::serves(op.filled, op.x2 * devPerUnit);
}

void PlotWidget::refresh() {
  if (!surface_) return;
  Cache& c = *cache_;
  if (surface_->revision() == c.revision && c.valid) return;
  const auto& ops = surface_->ops();
  const bool onlyGrew = c.valid && c.surface == surface_ && c.generation == surface_->generation() &&
                        ops.size() >= c.opsPainted;
  if (!onlyGrew) {
    update();
    return;
  }
  // Only the area of the new operations needs painting; the zoom rectangle
  // may also have moved, so its old and new places are repainted in full.
  // The thousands of marks of an animated run's frame spread over most of
  // the plot: gathering their area would cost more than it saves.
  constexpr size_t kOpsWorthTheirArea = 1000;
  if (surface_->zoomRect().visible || ops.size() == c.opsPainted || ops.size() - c.opsPainted > kOpsWorthTheirArea) {
    update();
    return;
  }
  QRectF dirty;
  for (size_t i = c.opsPainted; i < ops.size(); ++i)
    if (const QRectF b = opBounds(ops[i]); !b.isEmpty()) dirty = dirty.united(b);
  update(dirty.toAlignedRect().intersected(rect()));
}

// A polyline as its separate lines, in one call: the pixels are those of
// the same lines drawn one by one (a joined polyline blends its corners
// otherwise). A line with an end that is not a number is left out.
void PlotWidget::paintPolyline(QPainter& g, const DrawOp& op) const {
  QVector<QLineF>& lines = cache_->polyline;
  lines.clear();
  const auto points = surface_->points(op);
  for (size_t i = 1; i < points.size(); ++i) {
    const PlotPoint a = points[i - 1], b = points[i];
    if (std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(b.x) && std::isfinite(b.y))
      lines.append(QLineF(toPixel({a.x, a.y}), toPixel({b.x, b.y})));
  }
  if (!lines.isEmpty()) g.drawLines(lines);
}

void PlotWidget::paintCircle(QPainter& g, QPointF centre, double rpx, const DrawOp& op, bool rastered) const {
  if (rastered) {
    const qreal dpr = cache_->picture.devicePixelRatio();
    const QPointF c = toPixel(centre) * dpr;
    cache_->circles.draw(cache_->picture, c.x(), c.y(), rpx * dpr, op.colour, op.filled, op.fill);
    return;
  }
  const qreal dpr = cache_->picture.devicePixelRatio();
  if (CircleStamps::serves(op.filled, rpx * dpr) && cache_->stamps.worthIt(std::abs(rpx) * dpr, op.colour)) {
    const QPointF c = toPixel(centre) * dpr;
    cache_->stamps.draw(cache_->picture, c.x(), c.y(), std::abs(rpx) * dpr, op.colour);
    return;
  }
  g.setBrush(op.filled ? QBrush(qcolour(op.fill)) : QBrush(Qt::NoBrush));
  g.drawEllipse(toPixel(centre), rpx, rpx);
}

void PlotWidget::paintOps(QPainter& g, size_t from, size_t to, bool rastered) const {
  const auto& ops = surface_->ops();
  const double pxPerUnit = width() / std::abs(static_cast<double>(shown().width));
  // The pen changes only with the colour: most runs of marks share one.
  std::optional<Rgb> pen;
  for (size_t i = from; i < to; ++i) {
    const DrawOp& op = ops[i];
    if (!pen || !(*pen == op.colour)) {
      g.setPen(QPen(qcolour(op.colour), 0));
      pen = op.colour;
    }
    switch (op.kind) {
      case DrawOp::Kind::Line:
        g.drawLine(toPixel({op.x1, op.y1}), toPixel({op.x2, op.y2}));
        break;
      case DrawOp::Kind::Polyline:
      case DrawOp::Kind::Lines:
        paintPolyline(g, op);
        break;
      case DrawOp::Kind::Circles:
        for (const PlotPoint& u : surface_->points(op)) paintCircle(g, {u.x, u.y}, op.x2 * pxPerUnit, op, rastered);
        break;
      case DrawOp::Kind::Box:
        g.setBrush(Qt::NoBrush);
        g.drawRect(QRectF(toPixel({op.x1, op.y1}), toPixel({op.x2, op.y2})).normalized());
        break;
      case DrawOp::Kind::FilledBox:
        g.fillRect(QRectF(toPixel({op.x1, op.y1}), toPixel({op.x2, op.y2})).normalized(), qcolour(op.colour));
        break;
      case DrawOp::Kind::Circle:
        paintCircle(g, {op.x1, op.y1}, op.x2 * pxPerUnit, op, rastered);
        break;
    }
  }
}

// Paints onto the cached picture whatever it lacks: everything after a clear,
// a new scale, a resize or a new surface; otherwise only the new operations.
void PlotWidget::bringPictureUpToDate() {
  Cache& c = *cache_;
  const qreal dpr = devicePixelRatioF();
  const QSize devSize = (QSizeF(size()) * dpr).toSize();
  const auto& ops = surface_->ops();
  const bool fresh = !c.valid || c.surface != surface_ || c.generation != surface_->generation() ||
                     c.picture.size() != devSize || c.picture.devicePixelRatio() != dpr ||
                     ops.size() < c.opsPainted || !(c.view == view_);
  if (fresh) {
    c.view = view_;
    if (c.picture.size() != devSize) c.picture = QImage(devSize, QImage::Format_ARGB32_Premultiplied);
    c.picture.setDevicePixelRatio(dpr);
    c.picture.fill(qcolour(surface_->background()));
    c.opsPainted = 0;
    c.stamps.restart();
    c.surface = surface_;
    c.generation = surface_->generation();
    c.valid = true;
    ++c.fullRenders;
  }
  if (c.opsPainted == ops.size()) return;
  QPainter g(&c.picture);
  // A large surface is painted without antialiasing, its circles rastered.
  // The marks that arrive between two frames of an animated run keep their
  // look however many they are: small circles count there only when the
  // whole picture is painted.
  const bool large = paintWork(c.opsPainted, ops.size(), fresh) > kLargeCount;
  g.setRenderHint(QPainter::Antialiasing, !large);
  paintOps(g, c.opsPainted, ops.size(), large);
  c.opsRendered += ops.size() - c.opsPainted;
  c.opsPainted = ops.size();
}

void PlotWidget::setOverlay(const PlotSurface* overlay) {
  overlay_ = overlay;
  update();
}

void PlotWidget::paintOverlay(QPainter& g) const {
  const QFontMetrics fm(font());
  g.setBrush(Qt::NoBrush);
  if (overlay_) {
    const double pxPerUnit = width() / std::abs(static_cast<double>(shown().width));
    g.setRenderHint(QPainter::Antialiasing, true);
    for (const DrawOp& op : overlay_->ops()) {
      g.setPen(QPen(qcolour(op.colour), 2));
      if (op.kind == DrawOp::Kind::Line) g.drawLine(toPixel({op.x1, op.y1}), toPixel({op.x2, op.y2}));
      if (op.kind == DrawOp::Kind::Circle) g.drawEllipse(toPixel({op.x1, op.y1}), op.x2 * pxPerUnit, op.x2 * pxPerUnit);
    }
    g.setRenderHint(QPainter::Antialiasing, false);
  }
  for (const auto& [name, label] : surface_->labels()) {
    if (!label.visible) continue;
    QPointF at = toPixel({label.left, label.top});
    const QString text = QString::fromStdString(label.text);
    if (label.alignRight) at.rx() -= fm.horizontalAdvance(text);
    g.setPen(Qt::black);
    g.drawText(QPointF(at.x(), at.y() + fm.ascent()), text);
  }
  const PlotRect& z = surface_->zoomRect();
  if (z.visible) {
    const QRectF r = QRectF(toPixel({z.left, z.top}), toPixel({z.left + z.width, z.top - z.height})).normalized();
    if (z.filled) g.fillRect(r, qcolour(z.colour));
    else {
      g.setPen(QPen(qcolour(z.colour), 1));
      g.drawRect(r);
    }
  }
}

void PlotWidget::paintEvent(QPaintEvent* e) {
  QPainter g(this);
  if (!surface_) {
    g.fillRect(rect(), palette().window());
    return;
  }
  followScale();
  bringPictureUpToDate();
  g.drawImage(e->rect(), cache_->picture, QRectF(QPointF(e->rect().topLeft()) * cache_->picture.devicePixelRatio(),
                                                 QSizeF(e->rect().size()) * cache_->picture.devicePixelRatio()));
  paintOverlay(g);
  cache_->revision = surface_->revision();
}

void PlotWidget::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  update();
}

UserScale PlotWidget::shown() const {
  const UserScale& s = surface_->scale();
  if (view_ == View{}) return s;
  return UserScale{static_cast<float>(s.left + view_.fx * s.width), static_cast<float>(s.top + view_.fy * s.height),
                   static_cast<float>(s.width / view_.zoomX), static_cast<float>(s.height / view_.zoomY)};
}

void PlotWidget::followScale() {
  if (!surface_) return;
  const UserScale& s = surface_->scale();
  const bool same = s.left == seenScale_.left && s.top == seenScale_.top && s.width == seenScale_.width &&
                    s.height == seenScale_.height;
  if (same) return;
  seenScale_ = s;
  if (interactive_ && !(view_ == View{})) setView(View{});
}

void PlotWidget::setView(const View& v) {
  if (v == view_) return;
  view_ = v;
  update();
  emit viewChanged();
}

void PlotWidget::zoomAt(QPointF at, double factor) {
  if (!surface_ || width() < 1 || height() < 1) return;
  followScale();
  View v = view_;
  const double z = std::clamp(v.zoomX * factor, 1.0, 200.0);
  // The surface fraction under the pointer stays under it.
  const double ax = v.fx + at.x() / width() / v.zoomX, ay = v.fy + at.y() / height() / v.zoomY;
  v.zoomX = v.zoomY = z;
  v.fx = std::clamp(ax - at.x() / width() / z, 0.0, 1.0 - 1.0 / z);
  v.fy = std::clamp(ay - at.y() / height() / z, 0.0, 1.0 - 1.0 / z);
  setView(v);
}

void PlotWidget::panBy(QPointF px) {
  if (width() < 1 || height() < 1) return;
  View v = view_;
  v.fx = std::clamp(v.fx - px.x() / width() / v.zoomX, 0.0, 1.0 - 1.0 / v.zoomX);
  v.fy = std::clamp(v.fy - px.y() / height() / v.zoomY, 0.0, 1.0 - 1.0 / v.zoomY);
  setView(v);
}

void PlotWidget::resetView() { setView(View{}); }

void PlotWidget::followView(PlotWidget* leader, Qt::Orientation axis) {
  interactive_ = false;
  connect(leader, &PlotWidget::viewChanged, this, [this, leader, axis] {
    View v;
    if (axis == Qt::Horizontal) v.zoomX = leader->view().zoomX, v.fx = leader->view().fx;
    else v.zoomY = leader->view().zoomY, v.fy = leader->view().fy;
    setView(v);
  });
}

void PlotWidget::wheelEvent(QWheelEvent* e) {
  if (!interactive_ || e->angleDelta().y() == 0) {
    QWidget::wheelEvent(e);
    return;
  }
  zoomAt(e->position(), std::pow(1.25, e->angleDelta().y() / 120.0));
  e->accept();
}

void PlotWidget::mouseDoubleClickEvent(QMouseEvent* e) {
  if (interactive_ && e->button() == Qt::MiddleButton) {
    resetView();
    return;
  }
  QWidget::mouseDoubleClickEvent(e);
}

void PlotWidget::mousePressEvent(QMouseEvent* e) {
  if (interactive_ && e->button() == Qt::MiddleButton) {
    panning_ = true;
    panFrom_ = e->position();
    return;
  }
  const QPointF u = toUser(e->position());
  emit mousePressed(static_cast<float>(u.x()), static_cast<float>(u.y()), e->button());
}

void PlotWidget::mouseMoveEvent(QMouseEvent* e) {
  if (panning_) {
    panBy(e->position() - panFrom_);
    panFrom_ = e->position();
    return;
  }
  const QPointF u = toUser(e->position());
  emit mouseMoved(static_cast<float>(u.x()), static_cast<float>(u.y()), e->buttons());
}

void PlotWidget::mouseReleaseEvent(QMouseEvent* e) {
  if (panning_ && e->button() == Qt::MiddleButton) {
    panning_ = false;
    return;
  }
  const QPointF u = toUser(e->position());
  emit mouseReleased(static_cast<float>(u.x()), static_cast<float>(u.y()), e->button());
}

}  // namespace cragwend::gui
