// SPDX-License-Identifier: GPL-3.0-or-later
// Toolbar commands; see toolbar_commands.h.
#include "run/toolbar_commands.h"

#include "editors/analysis_points_editor.h"
#include "editors/coefficients_editor.h"
#include "editors/nets_editor.h"
#include "editors/rock_types_editor.h"
#include "editors/slope_editor.h"
#include "editors/start_position_editor.h"
#include "model/project.h"
#include "model/rock_body.h"
#include "results/run_plot.h"
#include "results/runout.h"
#include "results/zones.h"
#include "run/edit_sessions.h"

namespace cragwend {

namespace {

using C = ToolbarCommand;
using Program = CommandOutcome::Program;

// The window is filled in whatever the verdict says, so the caller must read the verdict before it
// shows the window.
CommandOutcome opens(Verdict v, Window w) { return CommandOutcome{std::move(v), w, Program::None}; }
// For commands the program carries out itself: the verdict is ok, no window is named, and the
// caller acts on the Program value.
CommandOutcome program(Program what) { return CommandOutcome{Verdict::ok(), std::nullopt, what}; }

// The results procedures show their own messages through the host and say
// whether their window is to be shown.
Verdict shown(bool show) { return show ? Verdict::ok() : Verdict::silent(); }

// The editor a command opens, for its edit session.
std::optional<Window> editorOf(ToolbarCommand c) {
  // Each window here must be the one the same command opens in runToolbarCommand. The default
  // hides a forgotten case: an editor command added only there would open without an edit session.
  switch (c) {
    case C::SlopeDetails: return Window::frmcoordinates;
    case C::Restitution: return Window::frmcoefficients;
    case C::RollingFriction: return Window::frmcoefficients2;
    case C::RockShape: return Window::frmrocktypes;
    case C::StartPosition: return Window::frmstartposition;
    case C::AnalysisPoints: return Window::frmanalysispoints;
    case C::Nets: return Window::frmnets;
    default: return std::nullopt;
  }
}

}  // namespace

CommandOutcome runToolbarCommand(Project& p, ToolbarCommand c) {
  // The session begins before the command's own operation runs, so it has begun even when that
  // operation's verdict then keeps the editor closed.
  if (const auto editor = editorOf(c)) beginEditSession(p, *editor);
  switch (c) {
    case C::New: return program(Program::NewProject);
    case C::Open: return program(Program::OpenProject);
    case C::Save: return program(Program::SaveProject);
    case C::SlopeDetails: return opens(toolbarSlopeDetails(p), Window::frmcoordinates);
    case C::Restitution: return opens(toolbarRestitution(p), Window::frmcoefficients);
    case C::RollingFriction: return opens(toolbarRollingFriction(p), Window::frmcoefficients2);
    // The operation's result, if any, is not used: the rock types window opens every time.
    case C::RockShape:
      toolbarRockShape(p);
      return opens(Verdict::ok(), Window::frmrocktypes);
    case C::StartPosition: return opens(toolbarStartPosition(p), Window::frmstartposition);
    case C::AnalysisPoints: return opens(toolbarAnalysisPoints(p), Window::frmanalysispoints);
    case C::Nets: return opens(toolbarNets(p), Window::frmnets);
    case C::Run: return opens(toolbarRun(p), Window::Form1);
    // The drawing is done while the outcome is being built. When it returns false the verdict is
    // silent, since the procedure has already told the user why, though the window is still named.
    case C::MaxZone: return opens(shown(drawZoneOfInfluence(p, ZoneVariant::Maximum)), Window::frmmaxradius);
    case C::MinZone: return opens(shown(drawZoneOfInfluence(p, ZoneVariant::Minimum)), Window::frmminradius);
    case C::Summary: return opens(Verdict::ok(), Window::frmoutput);
    case C::Histograms: return opens(Verdict::ok(), Window::frmouputtoolbar);
    case C::Runout: return opens(shown(drawRunoutDistribution(p)), Window::frmrockposition);
  }
  // Every enumerator returns above, so only a value outside the enumeration gets here; it names no
  // window and no program operation.
  return CommandOutcome{};
}

}  // namespace cragwend
