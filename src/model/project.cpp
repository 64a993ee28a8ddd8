// The open project and its creation state.
#include "model/project.h"

namespace cragwend {

Project::Project(Host* host) : host_(host) {
  // Creation of the rock shape window sets nrockpoints to 1.
  run.rock.nrockpoints = 1;
  listener_ = record.addListener([this](FieldId f, int i) { onFieldChanged(*this, f, i); });
}

Project::~Project() { record.removeListener(listener_); }

}  // namespace cragwend
