// SPDX-License-Identifier: GPL-3.0-or-later
// Per-rock digests; see rock_digest.h.
#include "results/rock_digest.h"

#include <algorithm>
#include <cmath>

#include "model/rock_results.h"
#include "model/run_state.h"
#include "results/bounce_height.h"
#include "results/summary.h"

namespace cragwend {

namespace {

// Longer slopes than this are not binned for envelopes (100 000 bins of 1 m)
// nor indexed for heights.
constexpr double kMaxExtent = 100000;

// Steps outside the track, negative ones included, read as 0, so a rock without steps needs no
// case of its own.
float at(std::span<const float> v, int s) {
  return s >= 0 && static_cast<size_t>(s) < v.size() ? v[static_cast<size_t>(s)] : 0.0f;
}

// Bins run from the whole metre at or below the lowest x to the one at or above the highest: x
// from 2.3 to 7.1 gives envelopeX0 = 2 and 8 - 2 = 6 bins. A slope all at one whole x would give
// 0, hence the minimum of 1.
void envelopeBins(DigestLayout& l) {
  const size_t n = l.xslope.size();
  if (n < 2) return;
  double lo = l.xslope[0], hi = lo;
  for (float x : l.xslope) lo = std::min<double>(lo, x), hi = std::max<double>(hi, x);
  if (!std::isfinite(lo) || !std::isfinite(hi) || hi - lo > kMaxExtent) return;
  l.envelopeX0 = std::floor(lo);
  l.envelopeBins = std::max(1, static_cast<int>(std::ceil(hi) - l.envelopeX0));
}

// Each segment (not vertical) goes into every 1 m bin its x-range reaches.
void indexSegments(DigestLayout& l) {
  const size_t n = l.xslope.size();
  if (n < 2) return;
  double lo = l.xslope[0], hi = lo;
  for (size_t i = 0; i < n; ++i) {
    // One point that is not finite leaves the index unfilled, and heightAbove then goes through
    // all the segments.
    if (!std::isfinite(l.xslope[i]) || !std::isfinite(l.yslope[i])) return;
    lo = std::min<double>(lo, l.xslope[i]);
    hi = std::max<double>(hi, l.xslope[i]);
  }
  if (hi - lo > kMaxExtent) return;
  SegmentIndex& ix = l.index;
  ix.x0 = std::floor(lo);
  // The highest x needs a bin even when it is a whole number, as heightAbove looks up floor(x):
  // 2.3 to 7.0 gives 7 - 2 + 1 = 6 bins.
  const auto bins = static_cast<size_t>(std::floor(hi) - ix.x0) + 1;
  std::vector<std::vector<std::int32_t>> of(bins);
  for (size_t i = 0; i + 1 < n; ++i) {
    const double x1 = l.xslope[i], x2 = l.xslope[i + 1];
    if (x1 == x2) continue;
    const auto b1 = static_cast<size_t>(std::floor(std::min(x1, x2)) - ix.x0);
    const auto b2 = static_cast<size_t>(std::floor(std::max(x1, x2)) - ix.x0);
    for (size_t b = b1; b <= b2; ++b) of[b].push_back(static_cast<std::int32_t>(i));
  }
  // The lists are flattened: bin b owns the entries of segments from start[b] up to, not
  // including, start[b + 1]. Bins of 1, 2 and 1 segments give start 0, 1, 3, 4.
  ix.start.assign(bins + 1, 0);
  for (size_t b = 0; b < bins; ++b) {
    ix.start[b + 1] = ix.start[b] + static_cast<std::int32_t>(of[b].size());
    ix.segments.insert(ix.segments.end(), of[b].begin(), of[b].end());
  }
}


// Twice the signed area of the triangle a, b, p: with y upward it is positive when p lies left of
// the way from a to b, and 0 on the line.
double areaOf(double xa, double ya, double xb, double yb, double xp, double yp) {
  return (xb - xa) * (yp - ya) - (xp - xa) * (yb - ya);
}

bool flewOver(const RockTrack& t, int n, const NetLine& net) {
  const double xb = net.xbase, yb = net.ybase, xt = net.xtop, yt = net.ytop;
  for (int s = 0; s < n; ++s) {
    const double px = at(t.x(), s), py = at(t.y(), s), qx = at(t.x(), s + 1), qy = at(t.y(), s + 1);
    const double c1 = areaOf(xb, yb, xt, yt, px, py), c2 = areaOf(xb, yb, xt, yt, qx, qy);
    // Across the net's line; a step that ends exactly on it counts, with
    // the one that leaves it (but not a path along the line).
    if (!((c1 >= 0 && c2 < 0) || (c1 > 0 && c2 <= 0) || (c1 <= 0 && c2 > 0) || (c1 < 0 && c2 >= 0))) continue;
    // Where the path meets the net's line, as a fraction u of base -> top.
    const double dB = areaOf(px, py, qx, qy, xb, yb), dT = areaOf(px, py, qx, qy, xt, yt);
    if (dB == dT) continue;
    if (dB / (dB - dT) > 1) return true;
  }
  return false;
}

// Per-thread slots of the envelope bins: which cell of the rock's digest
// holds bin b, -1 for none yet.
std::vector<std::int32_t>& cellSlots(size_t bins) {
  thread_local std::vector<std::int32_t> slots;
  // Growing may overwrite every slot: SlotsReset has put them back to -1 before the thread's next
  // digest asks for them.
  if (slots.size() < bins) slots.assign(bins, -1);
  return slots;
}

// Puts the slots of a digest's cells back to none when the digest is made,
// or cut short (out of memory): they serve every later digest of the thread.
struct SlotsReset {
  std::vector<std::int32_t>* slots;
  const std::vector<EnvelopeCell>& cells;
  ~SlotsReset() {
    if (slots)
      for (const EnvelopeCell& c : cells) (*slots)[static_cast<size_t>(c.bin)] = -1;
  }
};

// What a digest gathers while it walks the track, on the thread that makes
// it: the digest itself, which other threads' digests may share cache
// lines with, is written once, when it is made.
struct DigestWork {
  std::vector<EnvelopeCell> envelope;
  std::vector<std::vector<PassageSample>> passages;
};

void addToEnvelope(const DigestLayout& l, float x, float y, std::optional<float> h, float ke, float vabs,
                   std::vector<std::int32_t>& slots, DigestWork& d) {
  const double xd = x;
  const int nb = l.envelopeBins;
  if (!(xd >= l.envelopeX0) || xd > l.envelopeX0 + nb) return;
  const int b = std::min(static_cast<int>(std::floor(xd - l.envelopeX0)), nb - 1);
  std::int32_t& slot = slots[static_cast<size_t>(b)];
  const float none = std::nanf("");
  if (slot < 0) {
    d.envelope.push_back({b, none, none, none, 0});
    slot = static_cast<std::int32_t>(d.envelope.size() - 1);
  }
  EnvelopeCell& c = d.envelope[static_cast<size_t>(slot)];
  const float values[] = {ke, vabs, h ? *h : none};
  float* cells[] = {&c.ke, &c.vabs, &c.bounce};
  for (size_t q = 0; q < 3; ++q)
    if (!std::isnan(values[q]) && (std::isnan(*cells[q]) || values[q] > *cells[q])) {
      *cells[q] = values[q];
      if (q == 2) c.y = y;
    }
}

// Collects the points by the rules of makeDigestLayout (stop at the first missing x, a missing y
// is 0). The two loops must change together, or a stored layout is no longer recognised as that of
// its own slope.
bool sameSlope(const DigestLayout& l, const SlopeState& s) {
  std::vector<float> xs, ys;
  for (int i = 1; i <= s.nslopepoints && s.xslope.has(i); ++i) {
    xs.push_back(s.xslope(i));
    ys.push_back(s.yslope.at_or_zero(i));
  }
  return xs == l.xslope && ys == l.yslope;
}

}  // namespace

std::vector<float> analysisXs(const AnalysisAndNets& t) {
  std::vector<float> out;
  for (int i = 1; i <= t.xanalysis.hi() && t.xanalysis.has(i); ++i) out.push_back(t.xanalysis(i));
  return out;
}

// A missing coordinate reads as 0 and does not drop the net, so net i stays at index i - 1.
std::vector<NetLine> netLines(const AnalysisAndNets& t) {
  std::vector<NetLine> out;
  for (int i = 1; i <= t.nnets; ++i)
    out.push_back({t.xnetbase.at_or_zero(i), t.ynetbase.at_or_zero(i), t.xnettop.at_or_zero(i),
                   t.ynettop.at_or_zero(i)});
  return out;
}

DigestLayout makeDigestLayout(const std::vector<float>& xpoints, const SlopeState* slope,
                              const std::vector<NetLine>& nets) {
  DigestLayout l;
  l.made = true;
  l.xpoints = xpoints;
  l.nets = nets;
  if (!slope) return l;
  for (int i = 1; i <= slope->nslopepoints && slope->xslope.has(i); ++i) {
    l.xslope.push_back(slope->xslope(i));
    l.yslope.push_back(slope->yslope.at_or_zero(i));
  }
  // The envelopes bin only a slope whose last point is stored.
  if (slope->nslopepoints >= 2 && slope->xslope.has(slope->nslopepoints)) envelopeBins(l);
  indexSegments(l);
  return l;
}

namespace {

// Segment i of the layout's slope into b.
void addSegment(SlopeBeneath& b, const DigestLayout& l, size_t i, float x, float y) {
  b.add(l.xslope[i], l.yslope[i], l.xslope[i + 1], l.yslope[i + 1], x, y);
}

}  // namespace

std::optional<float> heightAbove(const DigestLayout& l, float x, float y) {
  SlopeBeneath b;
  const SegmentIndex& ix = l.index;
  if (ix.empty() || std::isnan(x)) {
    for (size_t i = 0; i + 1 < l.xslope.size(); ++i) addSegment(b, l, i, x, y);
    return b.height(y);
  }
  const double bin = std::floor(static_cast<double>(x)) - ix.x0;
  if (!(bin >= 0) || bin >= static_cast<double>(ix.start.size() - 1)) return std::nullopt;
  const auto i = static_cast<size_t>(bin);
  for (std::int32_t j = ix.start[i]; j < ix.start[i + 1]; ++j)
    addSegment(b, l, static_cast<size_t>(ix.segments[static_cast<size_t>(j)]), x, y);
  return b.height(y);
}

void digestTrack(const RockTrack& t, int n, const DigestLayout& l, RockDigest& d) {
  thread_local DigestWork work;
  work.envelope.clear();
  work.passages.resize(std::max(work.passages.size(), l.xpoints.size()));
  for (auto& point : work.passages) point.clear();
  const bool slope = l.xslope.size() >= 2;
  std::vector<std::int32_t>* slots =
      l.envelopeBins > 0 ? &cellSlots(static_cast<size_t>(l.envelopeBins)) : nullptr;
  const SlotsReset reset{slots, work.envelope};
  const int last = std::min<int>(n, static_cast<int>(t.size()) - 1);
  float maxKe = 0, maxBounce = 0;
  bool hasBounce = false;
  for (size_t s = 0; s < t.size(); ++s) {
    const int si = static_cast<int>(s);
    const float vabs = t.vabs(s), ke = t.keWith(s, vabs);
    maxKe = s == 0 ? ke : std::max(maxKe, ke);
    const float x = t.x()[s], y = t.y()[s];
    std::optional<float> h;
    if (slope) h = heightAbove(l, x, y);
    if (h) {
      maxBounce = hasBounce ? std::max(maxBounce, *h) : *h;
      hasBounce = true;
    }
    // A centre below the ground beneath it is no passage of the slope: it
    // enters no envelope, summary or design value.
    if (h && *h < 0) continue;
    if (slots && si <= last) addToEnvelope(l, x, y, h, ke, vabs, *slots, work);
    if (si < 1 || si > n - 1) continue;
    const float x1 = at(t.x(), si + 1);
    for (size_t i = 0; i < l.xpoints.size(); ++i)
      if (passes(x, x1, l.xpoints[i]))
        work.passages[i].push_back({t.vx()[s], t.vy()[s], t.w()[s], vabs, ke, h ? *h : 0.0f, h.has_value()});
  }
  // Made only once whole: a digest cut short by a failed allocation is not
  // taken for a rock's (its passages would be missing).
  d = RockDigest{};
  d.hasFinal = n >= 0;
  d.xfinal = at(t.x(), n);
  d.yfinal = at(t.y(), n);
  d.maxKe = maxKe;
  d.hasBounce = hasBounce;
  d.maxBounce = maxBounce;
  // Held for the rest of the run: no room beyond the cells themselves.
  d.envelope.assign(work.envelope.begin(), work.envelope.end());
  d.passages.resize(l.xpoints.size());
  for (size_t i = 0; i < l.xpoints.size(); ++i) d.passages[i].assign(work.passages[i].begin(), work.passages[i].end());
  d.flewOver.resize(l.nets.size());
  for (size_t i = 0; i < l.nets.size(); ++i) d.flewOver[i] = flewOver(t, n, l.nets[i]) ? 1 : 0;
  d.made = true;
}

void digestRock(RockResults& r, int k) { digestTrack(r.track(k), r.nsteps(k), r.layout, r.digest(k)); }

float finalX(const RockResults& r, int k) {
  if (k >= 1 && k <= r.rocks() && r.digest(k).made) return r.digest(k).xfinal;
  return r.xhist(r.nsteps(k), k);
}

float finalY(const RockResults& r, int k) {
  if (k >= 1 && k <= r.rocks() && r.digest(k).made) return r.digest(k).yfinal;
  return r.yhist(r.nsteps(k), k);
}

// A part given as null is not compared. One part that differs sets all the stored digests aside,
// and want_ is built with the null parts empty. The view only refers to results, which must
// outlive it.
DigestView::DigestView(const RockResults& results, const std::vector<float>* xpoints, const SlopeState* slope,
                       const std::vector<NetLine>* nets)
    : results_(results), storedLayout_(&results.layout) {
  const DigestLayout& l = results.layout;
  stored_ = l.made && (!xpoints || *xpoints == l.xpoints) && (!slope || sameSlope(l, *slope)) &&
            (!nets || *nets == l.nets);
  if (!stored_) want_ = makeDigestLayout(xpoints ? *xpoints : std::vector<float>{}, slope,
                                         nets ? *nets : std::vector<NetLine>{});
}

// The result may be scratch_, which a later call overwrites: finish with one rock before asking
// for the next. A digest made here is not put into results.
const RockDigest& DigestView::of(int k) {
  if (stored_ && results_.digest(k).made) return results_.digest(k);
  digestTrack(results_.track(k), results_.nsteps(k), stored_ ? *storedLayout_ : want_, scratch_);
  return scratch_;
}

const RockDigest& DigestView::withEnvelope(int k) {
  const RockDigest& d = of(k);
  if (!d.envelopeGathered) return d;
  // The stored layout is the right one here, as of() hands out stored digests only when stored_ is
  // true.
  digestTrack(results_.track(k), results_.nsteps(k), *storedLayout_, scratch_);
  return scratch_;
}

}  // namespace cragwend
