// SPDX-License-Identifier: GPL-3.0-or-later
// The engine's sink of the ordinary run: marks go onto the run plot, messages
// and the idle call to the project's host, net events into the project's net
// log, stamped with the rock being dropped.
#pragma once

#include "engine/engine_context.h"
#include "model/project.h"

namespace cragwend {

class ProjectSink : public EngineSink {
 public:
  explicit ProjectSink(Project& p) : p_(p) {}
  void circle(float x, float y, float radius, Rgb colour) override {
    p_.surfaces.Form1_Picture1.circle(x, y, radius, colour);
  }
  void line(float x1, float y1, float x2, float y2, Rgb colour) override {
    p_.surfaces.Form1_Picture1.line(x1, y1, x2, y2, colour);
  }
  // Stamped with the rock being dropped, so the program can say which rocks
  // raised a message.
  void message(const Message& m) override {
    Message stamped = m;
    stamped.rock = p_.design.netLog.rock;
    p_.host().message(stamped);
  }
  void idle() override { p_.host().idle(); }
  void netEvent(const NetEvent& e) override {
    NetEvent stamped = e;
    stamped.rock = p_.design.netLog.rock;
    p_.design.netLog.events.push_back(stamped);
  }
  using EngineSink::message;

 private:
  Project& p_;
};

// The engine's context for the project's own run state and generator.
struct ProjectEngine {
  explicit ProjectEngine(Project& p) : sink(p), ctx{p.run, p.rng, sink} {}
  ProjectEngine(const ProjectEngine&) = delete;
  ProjectEngine& operator=(const ProjectEngine&) = delete;
  ProjectSink sink;
  EngineContext ctx;
};

}  // namespace cragwend
