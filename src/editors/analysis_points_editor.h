// SPDX-License-Identifier: GPL-3.0-or-later
// The analysis points editor frmanalysispoints as core operations.
#pragma once

#include "base/verdict.h"

namespace cragwend {

struct Project;

// Count button "n" (0..5).
void setAnalysisCount(Project& p, int n);
// Field change of any Text1(i): the picture redrawn with the analysis lines.
void analysisFieldChanged(Project& p);
Verdict toolbarAnalysisPoints(Project& p);
Verdict okAnalysisPoints(Project& p);

}  // namespace cragwend
