// SPDX-License-Identifier: GPL-3.0-or-later
// Save project and open project; see project_files.h.
#include "files/project_files.h"

#include <filesystem>

#include "base/file_io.h"
#include "files/companion_file.h"
#include "files/project_reader.h"
#include "files/project_writer.h"
#include "files/region_materials_json.h"
#include "model/project.h"

namespace cragwend {

namespace {

Verdict notSaved(const std::string& path, const std::string& reason) {
  return Verdict::refuse("The file could not be saved: " + path + ": " + reason);
}

Verdict notOpened(const std::string& path, const std::string& reason) {
  return Verdict::refuse("The file could not be opened: " + path + ": " + reason);
}

struct BusyPointer {
  explicit BusyPointer(Host& h) : host(h) { host.setBusy(true); }
  ~BusyPointer() { host.setBusy(false); }
  Host& host;
};

CompanionData companionOf(const Project& p) {
  CompanionData c{p.sources, p.record.text(field::frmadvanced::txtseed), p.sourcesstatus == kConfirmed,
                  regionMaterialNames(p.record)};
  c.checkTimestep = p.record.checked(field::frmadvanced::chktimestep);
  return c;
}

// The companion's text, read back as the open will read it: a project
// whose companion would not open again is not saved. Empty for none.
bool companionText(const Project& p, std::string& text, std::string& reason) {
  const CompanionData c = companionOf(p);
  text.clear();
  if (c.isDefault()) return true;
  if (std::string why = companionProblem(c); !why.empty()) {
    reason = "its companion file would not open again: " + why;
    return false;
  }
  text = writeCompanionText(c);
  return true;
}

// The companion beside path, written when the project has something for it
// and removed when it has not (a stale one would otherwise come back on the
// next open).
bool saveCompanion(const std::string& text, const std::string& path, std::string& reason) {
  const std::string cpath = companionPath(path);
  if (text.empty()) {
    std::error_code ec;
    std::filesystem::remove(cpath, ec);
    if (ec) reason = "the old companion file " + cpath + " could not be removed: " + ec.message();
    return !ec;
  }
  return replaceFile(cpath, text, reason);
}

// Reads the companion beside path into bytes; a missing one is none.
bool readCompanion(const std::string& path, ProjectBytes& bytes, std::string& reason) {
  const std::string cpath = companionPath(path);
  std::error_code ec;
  bytes.hasCompanion = std::filesystem::exists(cpath, ec);
  if (!bytes.hasCompanion) return true;
  if (readWholeFile(cpath, kMaxProjectFileBytes, bytes.companion, reason)) return true;
  reason = cpath + ": " + reason;
  return false;
}

void applyCompanion(Project& p, const CompanionData& c) {
  p.sources = c.sources;
  p.sourcesstatus = c.confirmed ? kConfirmed : 0;
  p.record.setText(field::frmadvanced::txtseed, c.seed);
  p.record.setChecked(field::frmadvanced::chktimestep, 1, c.checkTimestep);
  setRegionMaterialNames(p.record, c.materials);
}

// Reads the bytes into p, all or nothing; the reason names companionName
// for a fault of the companion.
std::string readProjectBytes(Project& p, const ProjectBytes& bytes, const std::string& companionName) {
  // The companion is read first: a damaged one refuses the open before
  // the project file changes anything.
  CompanionData companion;
  if (bytes.hasCompanion) {
    if (std::string why = readCompanionText(bytes.companion, companion); !why.empty())
      return companionName + ": " + why;
  }
  std::string reason = readProjectText(p, bytes.project);
  if (reason.empty()) applyCompanion(p, companion);
  return reason;
}

Verdict opened(Project& p) {
  // The rows are the file's now, not an imported profile's; no editor is
  // open and the run plot's paths are the old project's.
  p.views.frmcoordinates.importNote.clear();
  p.views.sessions = {};
  p.views.Form1 = {};
  return Verdict{true, Message{"File Opened", "", true}};
}

}  // namespace

Verdict saveProject(const Project& p, const std::string& path) {
  std::string text, companion, reason;
  if (!writeProjectText(p, text, reason)) return notSaved(path, reason);
  if (!companionText(p, companion, reason)) return notSaved(path, reason);
  if (!replaceFile(path, text, reason)) return notSaved(path, reason);
  if (!saveCompanion(companion, path, reason)) return notSaved(path, reason);
  return Verdict::ok();
}

Verdict openProject(Project& p, const std::string& path) {
  ProjectBytes bytes;
  return openProject(p, path, bytes);
}

Verdict openProject(Project& p, const std::string& path, ProjectBytes& bytes) {
  std::string reason;
  {
    BusyPointer busy(p.host());
    if (!readWholeFile(path, kMaxProjectFileBytes, bytes.project, reason)) {
      if (reason.starts_with("the file is larger")) reason += ", the most a project file may be";
      return notOpened(path, reason);
    }
    if (!readCompanion(path, bytes, reason)) return notOpened(path, reason);
    reason = readProjectBytes(p, bytes, companionPath(path));
  }
  if (!reason.empty()) return notOpened(path, reason);
  return opened(p);
}

Verdict openProjectBytes(Project& p, const std::string& name, const ProjectBytes& bytes) {
  std::string reason;
  {
    BusyPointer busy(p.host());
    reason = readProjectBytes(p, bytes, companionPath(name));
  }
  if (!reason.empty()) return notOpened(name, reason);
  return opened(p);
}

}  // namespace cragwend
