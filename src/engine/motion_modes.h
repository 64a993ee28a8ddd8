// SPDX-License-Identifier: GPL-3.0-or-later
// The three motion modes of the engine. Each is called by the run driver
// with mode set to its own number and step at the index where it is to
// continue; it reads its starting state from the step arrays at step - 1 (at
// step itself when step is 0), advances the rock through as many steps as it
// handles and returns after setting mode to the next mode (1 to 5). The
// driver adds 1 to step after every call.
#pragma once

namespace cragwend {

struct EngineContext;

void flightmode(EngineContext& ctx);  // mode 1: free flight and bouncing
void rollmode(EngineContext& ctx);    // mode 2: rolling and pivoting
void slidemode(EngineContext& ctx);   // mode 3: sliding

}  // namespace cragwend
