/*
 * Wraps a ScenarioRunner so that a test can play script text, parse the dump and reach the
 * engine's nodes directly.
 */
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/ScenarioRunner.h"
#include "app/ScriptControls.h"
#include "platform/Node.h"

// The game headless through brindle-sim's runner: scripts in, the dump's shell part out.
class Shell {
 public:
  explicit Shell(ScenarioOptions options = {}) : runner_(options, out_) {}

  static ScenarioOptions Boot(int launches) {
    ScenarioOptions options;
    options.boot = true;
    options.launches = launches;
    return options;
  }

  void Play(const std::string& script) {
    std::istringstream in(script);
    // A fatal failure leaves only Play, so the calling test goes on after it.
    ASSERT_EQ(runner_.RunScript(in), 0) << runner_.Error();
  }
  nlohmann::json Dump() { return nlohmann::json::parse(runner_.Dump()); }
  nlohmann::json State() { return Dump()["shell"]; }
  platform::Engine& Engine() { return runner_.GetEngine(); }
  platform::Node& Node(const char* name) {
    platform::Node* node = FindNode(Engine(), name);
    EXPECT_NE(node, nullptr) << "no " << name;
    return *node;
  }

 private:
  // Declared before the runner, which is constructed with it and must be destroyed first.
  std::ostringstream out_;
  ScenarioRunner runner_;
};
