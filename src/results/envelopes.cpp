// SPDX-License-Identifier: GPL-3.0-or-later
// Envelopes along the slope; see envelopes.h.
//
// A run gathers its rocks' largest values per bin as they end
// (envelope_gather.h) and the table is made from those. Otherwise each
// rock's digest holds its largest values in the bins it reached; they go to
// the bins' sample lists, rock by rock, and percentiles are then taken bin
// by bin.
#include "results/envelopes.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "model/rock_results.h"
#include "model/run_state.h"
#include "results/rock_digest.h"
#include "results/design_values.h"
#include "results/envelope_gather.h"
#include "results/statistics.h"

namespace cragwend {


// Builds the table of maximum and 95th percentile per bin and quantity, and supplies the names,
// keys and CSV text that go with it. computeEnvelopes first tries the values gathered during the
// run and otherwise collects every rock's values from the digests. Both ways yield the same kind
// of EnvelopeTable, which peak and envelopesCsv then read, using each value's rock count to tell
// an empty bin from a real zero.
const char* envelopeQuantityName(EnvelopeQuantity q) {
  switch (q) {
    case EnvelopeQuantity::Energy: return "Total kinetic energy (kJ)";
    case EnvelopeQuantity::Absolute: return "Absolute velocity (m/s)";
    case EnvelopeQuantity::BounceHeight: return "Bounce height (m)";
  }
  return "";
}

const char* envelopeQuantityKey(EnvelopeQuantity q) {
  switch (q) {
    case EnvelopeQuantity::Energy: return "ke";
    case EnvelopeQuantity::Absolute: return "vabs";
    case EnvelopeQuantity::BounceHeight: return "bounce";
  }
  return "";
}

// Bins that no rock reached are passed over, and the result is 0 when there are none with rocks.
double EnvelopeTable::peak(EnvelopeQuantity q) const {
  double out = 0;
  for (const EnvelopeBin& b : bins)
    if (b.of(q).rocks > 0) out = std::max(out, b.of(q).max);
  return out;
}

EnvelopeTable computeEnvelopes(const RockResults& results, int rocks, const SlopeState& slope) {
  EnvelopeTable table;
  DigestView view(results, nullptr, &slope, nullptr);
  const DigestLayout& l = view.layout();
  if (l.envelopeBins <= 0) return table;
  rocks = std::clamp(rocks, 0, results.rocks());
  // The gather's bins follow the layout kept in results, so it is tried only when the view reports
  // stored digests. It can still decline, for example when fewer rocks are asked for than were
  // gathered, and the loop below then does the work.
  if (view.stored())
    if (std::optional<EnvelopeTable> gathered = gatheredEnvelopes(results, rocks)) return std::move(*gathered);
  const auto nb = static_cast<size_t>(l.envelopeBins);
  const double none = std::nan("");
  std::vector<std::array<std::vector<double>, kEnvelopeQuantities>> samples(nb);
  // NaN in highest marks a bin with no bounce height yet, which keeps a first height of 0 distinct
  // from none.
  std::vector<double> ground(nb, 0), highest(nb, none);
  for (int k = 1; k <= rocks; ++k) {
    for (const EnvelopeCell& c : view.withEnvelope(k).envelope) {
      const auto i = static_cast<size_t>(c.bin);
      const double max[] = {c.ke, c.vabs, c.bounce};  // NaN where the rock had none
      // Each quantity skips its own missing values, so the rock counts within one bin may differ.
      for (size_t q = 0; q < kEnvelopeQuantities; ++q)
        if (!std::isnan(max[q])) samples[i][q].push_back(max[q]);
      const double h = c.bounce;
      // The ground belongs to the rock with the highest bounce, and a tie keeps the earlier rock.
      // This is the same rule as in the gather, so both ways agree.
      if (!std::isnan(h) && (std::isnan(highest[i]) || h > highest[i])) {
        highest[i] = h;
        ground[i] = c.ground();
      }
    }
  }
  table.bins.resize(nb);
  for (size_t b = 0; b < nb; ++b) {
    EnvelopeBin& bin = table.bins[b];
    // Bins are one unit wide: with envelopeX0 = 10, bin 3 runs from 13 to 14.
    bin.from = l.envelopeX0 + static_cast<double>(b);
    bin.to = bin.from + 1;
    bin.ground = ground[b];
    for (size_t q = 0; q < kEnvelopeQuantities; ++q) {
      // The samples are handed over, as each list is used only once.
      const SampleStats s = describe(std::move(samples[b][q]));
      bin.values[q] = EnvelopeValue{s.count, s.max, s.p95};
    }
  }
  return table;
}

std::string envelopesCsv(const EnvelopeTable& table) {
  std::string out = "from_m,to_m";
  for (EnvelopeQuantity q : kAllEnvelopeQuantities) {
    // The unit goes into the maximum and percentile headings but not into the count, giving
    // ke_rocks, ke_max_kj and ke_p95_kj.
    const char* unit = q == EnvelopeQuantity::Energy ? "_kj" : q == EnvelopeQuantity::Absolute ? "_m_s" : "_m";
    const std::string key = envelopeQuantityKey(q);
    out += "," + key + "_rocks," + key + "_max" + unit + "," + key + "_p95" + unit;
  }
  out += "\n";
  for (const EnvelopeBin& b : table.bins) {
    out += designNumberText(b.from) + "," + designNumberText(b.to);
    // The values are written in array order, which must match the order of kAllEnvelopeQuantities
    // used for the header.
    for (const EnvelopeValue& v : b.values) {
      out += "," + std::to_string(v.rocks);
      // Without rocks the two fields stay empty rather than 0, but their commas are still written
      // so the columns line up.
      out += "," + (v.rocks > 0 ? designNumberText(v.max) : std::string());
      out += "," + (v.rocks > 0 ? designNumberText(v.p95) : std::string());
    }
    out += "\n";
  }
  return out;
}

}  // namespace cragwend
