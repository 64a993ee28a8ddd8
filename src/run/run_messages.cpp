// SPDX-License-Identifier: GPL-3.0-or-later
// Run messages list; see run_messages.h.
#include "run/run_messages.h"

#include <algorithm>

#include "model/rock_results.h"
#include "model/run_state.h"
#include "results/end_modes.h"

namespace cragwend {

// Matches the whole text exactly; add turns away anything else, so a wording changed in the engine
// must change here too or its messages go uncounted.
bool RunMessageList::isEngineMessage(const std::string& text) {
  static const char* const kEngine[] = {"slide", "dead rock", "tr-3<0", "Time Out Error",
                                        "rock is too close to the slope"};
  return std::any_of(std::begin(kEngine), std::end(kEngine), [&](const char* e) { return text == e; });
}

// A new text is appended with count 0, so entries stand in order of first appearance. The
// push_back can invalidate references and iterators obtained before the call.
RunMessageEntry& RunMessageList::entry(const std::string& text) {
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const RunMessageEntry& e) { return e.text == text; });
  if (it != entries_.end()) return *it;
  entries_.push_back(RunMessageEntry{text, 0, {}});
  return entries_.back();
}

bool RunMessageList::add(const Message& m) {
  if (!isEngineMessage(m.text)) return false;
  RunMessageEntry& e = entry(m.text);
  ++e.count;
  // One element per message, not per rock: a rock raising the text twice is listed twice, which
  // keeps count equal to rocks.size().
  e.rocks.push_back(m.rock);
  ++revision_;
  return true;
}

void RunMessageList::clear() {
  entries_.clear();
  ++revision_;
}

int RunMessageList::total() const {
  int n = 0;
  for (const RunMessageEntry& e : entries_) n += e.count;
  return n;
}

void RunMessageList::reportLeftProfile(const RockResults& results, const SlopeState& slope) {
  auto timeOut = std::find_if(entries_.begin(), entries_.end(),
                              [](const RunMessageEntry& e) { return e.text == "Time Out Error"; });
  if (timeOut == entries_.end()) return;
  std::vector<int> kept, left;
  for (int k : timeOut->rocks) {
    // The range test comes first, so a number outside the results never reaches rockEnd and its
    // message stays a time-out.
    const bool off = k >= 1 && k <= results.rocks() && rockEnd(results, k, 0, &slope) == RockEnd::LeftProfile;
    (off ? left : kept).push_back(k);
  }
  if (left.empty()) return;
  // Held as an index because the erase and entry() below can invalidate timeOut.
  const auto at = timeOut - entries_.begin();
  if (kept.empty()) {
    entries_.erase(timeOut);
  } else {
    timeOut->rocks = std::move(kept);
    timeOut->count = static_cast<int>(timeOut->rocks.size());
  }
  // A new entry lands last and is rotated to at: slide, Time Out Error, dead rock gives at = 1, so
  // it follows slide and precedes any time-outs kept.
  RunMessageEntry& e = entry(kLeftProfile);
  e.rocks.insert(e.rocks.end(), left.begin(), left.end());
  std::sort(e.rocks.begin(), e.rocks.end());
  e.count = static_cast<int>(e.rocks.size());
  // In the place the time-outs had, so the list keeps the run's order.
  if (auto it = entries_.end() - 1; it - entries_.begin() > at) std::rotate(entries_.begin() + at, it, entries_.end());
  ++revision_;
}

// Repeats and numbers below 1 are skipped: rocks 4, 4, 7, 9 with shown = 2 give "rocks 4, 7 and 1
// more".
std::string firstRocksText(const RunMessageEntry& e, int shown) {
  std::vector<int> rocks;
  for (int k : e.rocks)
    if (k > 0 && std::find(rocks.begin(), rocks.end(), k) == rocks.end()) rocks.push_back(k);
  if (rocks.empty()) return {};
  std::string s = rocks.size() == 1 ? "rock " : "rocks ";
  // A shown below 1 still names one rock.
  const size_t n = std::min(rocks.size(), static_cast<size_t>(std::max(shown, 1)));
  for (size_t i = 0; i < n; ++i) s += (i ? ", " : "") + std::to_string(rocks[i]);
  if (rocks.size() > n) s += " and " + std::to_string(rocks.size() - n) + " more";
  return s;
}

std::string runMessageCountText(int n) {
  return std::to_string(n) + (n == 1 ? " run message" : " run messages");
}

}  // namespace cragwend
