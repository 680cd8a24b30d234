// The replay verifier on whole matches: a timed-out 120 s match of real play (7,488 frames),
// and matches of each length the platform offers, to show the cost is linear in the frames.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/MatchVerifier.h"
#include "app/ScenarioRunner.h"

namespace {

std::string Read(const std::filesystem::path& path) {
  std::ifstream file(path);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

const std::filesystem::path kTests = std::filesystem::path(__FILE__).parent_path() / ".." / "tests";

void Verify(benchmark::State& state, const std::string& recording) {
  std::int64_t frames = 0;
  for (auto _ : state) {
    std::istringstream in(recording);
    const Verification verification = VerifyRecording(in, std::nullopt);
    if (verification.status != 0) {
      state.SkipWithError(verification.error.c_str());
      return;
    }
    benchmark::DoNotOptimize(verification.score);
  }
  for (const char c : recording)
    frames += c == '\n' ? 1 : 0;
  state.counters["lines"] = static_cast<double>(frames);
  state.SetLabel(std::to_string(recording.size() / 1024) + " KB");
}

void BM_VerifyTimedOutMatch(benchmark::State& state) {
  Verify(state, Read(kTests / "app" / "golden" / "timeup.recording"));
}
BENCHMARK(BM_VerifyTimedOutMatch)->Unit(benchmark::kMillisecond);

// The first 20 moves of the won game of seed 14, then the countdown runs out.
void BM_VerifyByLength(benchmark::State& state) {
  const int length = static_cast<int>(state.range(0));
  ScenarioOptions options;
  options.seed = 14;
  options.matchLength = length;
  std::ostringstream recording;
  {
    std::ostringstream out;
    ScenarioRunner runner(options, out);
    runner.RecordTo(recording);
    std::istringstream won(Read(kTests / "app" / "WonGameSeed14.script"));
    std::string script;
    std::string line;
    for (int i = 0; i < 40 && std::getline(won, line);)
      i += line.starts_with("#") ? 0 : 1, script += line + "\n";
    script += "wait " + std::to_string(length + 10) + "\n";
    std::istringstream in(script);
    if (runner.RunScript(in) != 0) {
      state.SkipWithError(runner.Error().c_str());
      return;
    }
  }
  Verify(state, recording.str());
}
BENCHMARK(BM_VerifyByLength)->Arg(60)->Arg(120)->Arg(180)->Arg(300)->Unit(benchmark::kMillisecond);

}  // namespace
