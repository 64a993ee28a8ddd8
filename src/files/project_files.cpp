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

// The companion beside path, written when the project has something for it
// and removed when it has not (a stale one would otherwise come back on the
// next open).
bool saveCompanion(const Project& p, const std::string& path, std::string& reason) {
  const CompanionData c = companionOf(p);
  const std::string cpath = companionPath(path);
  if (c.isDefault()) {
    std::error_code ec;
    std::filesystem::remove(cpath, ec);
    if (ec) reason = "the old companion file " + cpath + " could not be removed: " + ec.message();
    return !ec;
  }
  return replaceFile(cpath, writeCompanionText(c), reason);
}

// Reads the companion beside path into c; a missing one gives the defaults.
bool openCompanion(const std::string& path, CompanionData& c, std::string& reason) {
  const std::string cpath = companionPath(path);
  std::error_code ec;
  if (!std::filesystem::exists(cpath, ec)) return true;
  std::string text;
  if (!readWholeFile(cpath, kMaxProjectFileBytes, text, reason)) {
    reason = cpath + ": " + reason;
    return false;
  }
  reason = readCompanionText(text, c);
  if (!reason.empty()) reason = cpath + ": " + reason;
  return reason.empty();
}

}  // namespace

Verdict saveProject(const Project& p, const std::string& path) {
  std::string text, reason;
  if (!writeProjectText(p, text, reason)) return notSaved(path, reason);
  if (!replaceFile(path, text, reason)) return notSaved(path, reason);
  if (!saveCompanion(p, path, reason)) return notSaved(path, reason);
  return Verdict::ok();
}

static void applyCompanion(Project& p, const CompanionData& c) {
  p.sources = c.sources;
  p.sourcesstatus = c.confirmed ? kConfirmed : 0;
  p.record.setText(field::frmadvanced::txtseed, c.seed);
  p.record.setChecked(field::frmadvanced::chktimestep, 1, c.checkTimestep);
  setRegionMaterialNames(p.record, c.materials);
}

Verdict openProject(Project& p, const std::string& path) {
  std::string reason;
  {
    BusyPointer busy(p.host());
    std::string text;
    if (!readWholeFile(path, kMaxProjectFileBytes, text, reason)) return notOpened(path, reason);
    // The companion is read first: a damaged one refuses the open before
    // the project file changes anything.
    CompanionData companion;
    if (!openCompanion(path, companion, reason)) return notOpened(path, reason);
    reason = readProjectText(p, text);
    if (reason.empty()) applyCompanion(p, companion);
  }
  if (!reason.empty()) return notOpened(path, reason);
  // The rows are the file's now, not an imported profile's; no editor is
  // open and the run plot's paths are the old project's.
  p.views.frmcoordinates.importNote.clear();
  p.views.sessions = {};
  p.views.Form1 = {};
  return Verdict{true, Message{"File Opened", "", true}};
}

}  // namespace cragwend
