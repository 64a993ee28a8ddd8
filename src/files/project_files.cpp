// Save project and open project; see project_files.h.
#include "files/project_files.h"

#include "base/file_io.h"
#include "files/project_reader.h"
#include "files/project_writer.h"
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

}  // namespace

Verdict saveProject(const Project& p, const std::string& path) {
  std::string text, reason;
  if (!writeProjectText(p, text, reason)) return notSaved(path, reason);
  if (!replaceFile(path, text, reason)) return notSaved(path, reason);
  return Verdict::ok();
}

Verdict openProject(Project& p, const std::string& path) {
  std::string reason;
  {
    BusyPointer busy(p.host());
    std::string text;
    if (!readWholeFile(path, kMaxProjectFileBytes, text, reason)) return notOpened(path, reason);
    reason = readProjectText(p, text);
  }
  if (!reason.empty()) return notOpened(path, reason);
  // The rows are the file's now, not an imported profile's.
  p.views.frmcoordinates.importNote.clear();
  return Verdict{true, Message{"File Opened", "", true}};
}

}  // namespace cragwend
