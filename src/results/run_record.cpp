// SPDX-License-Identifier: GPL-3.0-or-later
// Run record; see run_record.h.
#include "results/run_record.h"

#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>

#include <nlohmann/json.hpp>

#include "base/base64.h"
#include "base/sha256.h"
#include "results/end_modes.h"

namespace cragwend {

// Builds the JSON text of a run record and reads its inputs part back. runJson assembles the
// members by hand, with jsonString for the texts, and leaves the nested inputs to inputsJson and
// the JSON library. readRunInputs parses such a text and hands each file object to fileFromJson,
// which reverses fileJson and checks the decoded bytes against their digest. No state is kept
// between calls.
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
  // The text takes 20 characters and the terminating zero for a four-digit year, well inside the
  // buffer.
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
  // The leading bits give the length: 0xC3 starts 2 bytes, 0xE2 starts 3. A continuation byte such
  // as 0xA9 matches none of the masks and gives 0.
  size_t n = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
  // The length is tested before the loop reads the following bytes, so a sequence cut off by the
  // end of s is refused without reading past it.
  if (n == 0 || i + n > s.size()) return 0;
  // The mask drops the length bits of the lead byte: 0x1F for n = 2, 0x0F for 3, 0x07 for 4. For
  // C3 A9 this leaves 3, and the loop makes (3 << 6) | 0x29 = 0xE9.
  std::uint32_t cp = n == 1 ? c : c & (0x7F >> n);
  for (size_t k = 1; k < n; ++k) {
    if ((b(i + k) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b(i + k) & 0x3F);
  }
  // Smallest code point that needs n bytes, indexed by n. C0 AF decodes to 0x2F, below the 0x80 of
  // two bytes, and is refused as overlong.
  static const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < least[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n;
}

}  // namespace

std::string jsonString(const std::string& s) {
  std::string out = "\"";
  for (size_t i = 0; i < s.size(); ++i) {
    const char ch = s[i];
    // Plain char may be signed; without the cast a byte from 0x80 up could be negative and be
    // taken for a control character below.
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
        // The loop's own ++i steps over the last byte of the sequence.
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

std::string shellQuoted(const std::string& s) {
  // An empty argument counts as not plain: unquoted it would vanish from the command line, so it
  // is written as ''.
  const bool plain = !s.empty() && s.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
                                                       "_-+=./:,@%") == std::string::npos;
  if (plain) return s;
  std::string out = "'";
  // Nothing can be escaped inside single quotes, so a quote closes the string, adds an escaped
  // quote and opens it again: it's becomes 'it'\''s'.
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

namespace {

using Json = nlohmann::ordered_json;

Json fileJson(const RecordedFile& f) {
  Json j;
  j["name"] = f.name;
  j["sha256"] = sha256Hex(f.bytes);
  j["base64"] = base64Encode(f.bytes);
  return j;
}

// The inputs as run.json's "inputs" member (texts that are not UTF-8 get
// the replacement character; the files' bytes are kept whole in base64).
std::string inputsJson(const RunInputsRecord& in) {
  Json j;
  j["arguments"] = in.arguments;
  j["project"] = in.fresh ? Json(nullptr) : fileJson(in.project);
  j["companion"] = in.hasCompanion ? fileJson(in.companion) : Json(nullptr);
  Json profiles = Json::array();
  for (const RecordedFile& f : in.profiles) profiles.push_back(fileJson(f));
  j["profiles"] = profiles;
  // The default error handler would throw on text that is not UTF-8. The indent of -1 keeps the
  // object on one line.
  return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

bool fileFromJson(const Json& j, const char* what, RecordedFile& f, std::string& error) {
  // Presence is tested before each access because operator[] on a const object requires the key to
  // exist.
  if (!j.is_object() || !j.contains("name") || !j["name"].is_string() || !j.contains("base64") ||
      !j["base64"].is_string() || !j.contains("sha256") || !j["sha256"].is_string()) {
    error = std::string(what) + " is not a file of the record (name, sha256, base64)";
    return false;
  }
  f.name = j["name"].get<std::string>();
  if (!base64Decode(j["base64"].get<std::string>(), f.bytes)) {
    error = std::string(what) + " " + f.name + ": its bytes are not base64";
    return false;
  }
  if (sha256Hex(f.bytes) != j["sha256"].get<std::string>()) {
    error = std::string(what) + " " + f.name + ": its bytes do not match its SHA-256";
    return false;
  }
  return true;
}

}  // namespace

bool readRunInputs(const std::string& text, RunInputsRecord& out, std::string& error) {
  // With exceptions turned off, a syntax error comes back as a discarded value.
  const Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = "is not valid JSON";
    return false;
  }
  if (!j.contains("inputs") || !j["inputs"].is_object()) {
    error = "holds no inputs of a run (it is not a record of cragwend-run, or of an earlier version)";
    return false;
  }
  const Json& in = j["inputs"];
  // Everything is gathered in r and moved to out at the end, so a failure leaves the caller's out
  // unchanged.
  RunInputsRecord r;
  if (!in.contains("arguments") || !in["arguments"].is_array()) {
    error = "holds no arguments of the run";
    return false;
  }
  for (const Json& a : in["arguments"]) {
    if (!a.is_string()) {
      error = "holds an argument that is not a text";
      return false;
    }
    r.arguments.push_back(a.get<std::string>());
  }
  // A missing project member counts as null, that is, as a new project.
  r.fresh = !in.contains("project") || in["project"].is_null();
  if (!r.fresh && !fileFromJson(in["project"], "the project file", r.project, error)) return false;
  r.hasCompanion = in.contains("companion") && !in["companion"].is_null();
  if (r.hasCompanion && !fileFromJson(in["companion"], "the companion file", r.companion, error)) return false;
  // Profiles that are missing or not an array give an empty list; one bad entry fails the whole
  // read.
  if (in.contains("profiles") && in["profiles"].is_array())
    for (const Json& f : in["profiles"]) {
      RecordedFile p;
      if (!fileFromJson(f, "the imported profile", p, error)) return false;
      r.profiles.push_back(std::move(p));
    }
  out = std::move(r);
  return true;
}

std::string runJson(const RunRecord& r, const EndModeCounts& ends) {
  std::string out = "{\n";
  // value must already be JSON text, since it is inserted unchanged; last leaves out the comma
  // after the final member.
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
  // With a point in every locale (snprintf would write "1,234" under a
  // comma-decimal C locale, which is no JSON).
  char wall[32];
  // One byte is held back for the terminating zero. 12.3456 is written as 12.346; if the number
  // does not fit, ptr is the end of the given range, so the zero still lands inside wall.
  const auto written = std::to_chars(wall, wall + sizeof wall - 1, r.wallSeconds, std::chars_format::fixed, 3);
  *written.ptr = '\0';
  field("wall_time_s", written.ec == std::errc() ? wall : "null");
  std::string counts = "{";
  // Every end kind gets a member, also with a count of 0.
  for (int e = 0; e < kRockEnds; ++e)
    counts += std::string(e ? ", " : "") + jsonString(rockEndKey(static_cast<RockEnd>(e))) + ": " +
              std::to_string(ends.ends[static_cast<size_t>(e)]);
  std::string nets = "[";
  for (size_t i = 0; i < ends.caught.size(); ++i) nets += (i ? ", " : "") + std::to_string(ends.caught[i]);
  field("ends", counts + "}");
  // Decided before caught_by_net is written, because that member takes a comma only if others
  // follow. With any of the three set, companion_sha256 and streams are both written, null where
  // empty.
  const bool more = !r.companionSha256.empty() || !r.streams.empty() || r.inputs;
  field("caught_by_net", nets + "]", !more);
  if (!more) return out + "}\n";
  field("companion_sha256", r.companionSha256.empty() ? "null" : jsonString(r.companionSha256));
  field("streams", r.streams.empty() ? "null" : jsonString(r.streams), !r.inputs);
  if (r.inputs) {
    std::string line = "cragwend-run";
    // Each argument is quoted for the shell first and the whole line for JSON afterwards.
    // readRunInputs takes the arguments from inputs, not from this line.
    for (const std::string& a : r.inputs->arguments) line += " " + shellQuoted(a);
    field("command_line", jsonString(line));
    field("inputs", inputsJson(*r.inputs), true);
  }
  return out + "}\n";
}

}  // namespace cragwend
