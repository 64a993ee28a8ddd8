// SPDX-License-Identifier: GPL-3.0-or-later
// Run record; see run_record.h.
#include "results/run_record.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>

#include "results/end_modes.h"

namespace cragwend {

const char* programVersion() {
#ifdef CRAGWEND_VERSION
  return CRAGWEND_VERSION;
#else
  return "0.1";
#endif
}

std::string utcNowText() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return buf;
}

namespace {

// The length of the UTF-8 sequence at s[i], or 0 when the bytes there are
// not one (a stray continuation byte, a cut or overlong sequence, a
// surrogate or a code point past U+10FFFF).
size_t utf8Length(const std::string& s, size_t i) {
  const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = b(i);
  size_t n = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
  if (n == 0 || i + n > s.size()) return 0;
  std::uint32_t cp = n == 1 ? c : c & (0x7F >> n);
  for (size_t k = 1; k < n; ++k) {
    if ((b(i + k) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b(i + k) & 0x3F);
  }
  static const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < least[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n;
}

}  // namespace

std::string jsonString(const std::string& s) {
  std::string out = "\"";
  for (size_t i = 0; i < s.size(); ++i) {
    const char ch = s[i];
    const auto c = static_cast<unsigned char>(ch);
    if (c >= 0x80) {
      // UTF-8 as it is; any other byte (a path's, in another encoding) as
      // the character of its value, so that the record stays valid JSON.
      const size_t n = utf8Length(s, i);
      if (n == 0) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "\\u%04x", c);
        out += buf;
      } else {
        out.append(s, i, n);
        i += n - 1;
      }
      continue;
    }
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += ch;
        }
    }
  }
  return out + "\"";
}

std::string runJson(const RunRecord& r, const EndModeCounts& ends) {
  std::string out = "{\n";
  const auto field = [&out](const char* name, const std::string& value, bool last = false) {
    out += std::string("  \"") + name + "\": " + value + (last ? "\n" : ",\n");
  };
  field("program", jsonString("cragwend"));
  field("version", jsonString(r.version));
  field("project", r.project.empty() ? "null" : jsonString(r.project));
  field("project_sha256", r.projectSha256.empty() ? "null" : jsonString(r.projectSha256));
  field("seed", r.seed ? std::to_string(*r.seed) : "null");
  field("threads", std::to_string(r.threads));
  field("rocks", std::to_string(r.rocksAsked));
  field("rocks_dropped", std::to_string(r.rocksDropped));
  field("stopped", r.stoppedBy.empty() ? "false" : "true");
  field("stop_signal", r.stoppedBy.empty() ? "null" : jsonString(r.stoppedBy));
  std::string edits = "[";
  for (size_t i = 0; i < r.edits.size(); ++i) edits += (i ? ", " : "") + jsonString(r.edits[i]);
  field("edits", edits + "]");
  field("start_time", r.startTime.empty() ? "null" : jsonString(r.startTime));
  char wall[32];
  std::snprintf(wall, sizeof wall, "%.3f", r.wallSeconds);
  field("wall_time_s", wall);
  std::string counts = "{";
  for (int e = 0; e < kRockEnds; ++e)
    counts += std::string(e ? ", " : "") + jsonString(rockEndKey(static_cast<RockEnd>(e))) + ": " +
              std::to_string(ends.ends[static_cast<size_t>(e)]);
  std::string nets = "[";
  for (size_t i = 0; i < ends.caught.size(); ++i) nets += (i ? ", " : "") + std::to_string(ends.caught[i]);
  field("ends", counts + "}");
  field("caught_by_net", nets + "]", true);
  return out + "}\n";
}

}  // namespace cragwend
