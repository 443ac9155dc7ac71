// demo-script at scale: parsing and comparing large JSON values, and reading long scripts.
// Both grow in proportion to their input (the complexity line of each family says so).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "tools/demo_script/json.h"
#include "tools/demo_script/script_file.h"

namespace {

std::string ObjectText(int keys) {
  std::string text = "{";
  for (int i = 0; i < keys; ++i) text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":" + std::to_string(i);
  return text + "}";
}

void BM_ParseObject(benchmark::State& state) {
  const std::string text = ObjectText(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(demo_script::ParseJson(text));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ParseObject)->RangeMultiplier(4)->Range(1 << 10, 1 << 18)->Complexity()->Unit(benchmark::kMillisecond);

void BM_CompareObjects(benchmark::State& state) {
  const demo_script::Json a = demo_script::ParseJson(ObjectText(static_cast<int>(state.range(0)))).value;
  const demo_script::Json b = a;
  for (auto _ : state) benchmark::DoNotOptimize(a == b);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_CompareObjects)->RangeMultiplier(4)->Range(1 << 10, 1 << 18)->Complexity()->Unit(benchmark::kMillisecond);

// Both passes over a script of N lines: the check, then every command handed out.
void BM_ReadScript(benchmark::State& state) {
  const std::string path = "/tmp/script-bench-" + std::to_string(state.range(0)) + ".script";
  {
    std::ofstream out(path, std::ios::binary);
    for (long i = 0; i < state.range(0); ++i) out << (i % 2 ? "key TAB\n" : "click row:3:value\n");
  }
  for (auto _ : state) {
    demo_script::ScriptFile script;
    if (!script.open(path)) state.SkipWithError(script.error().c_str());
    demo_script::Command cmd;
    long n = 0;
    while (script.next(cmd)) ++n;
    benchmark::DoNotOptimize(n);
  }
  std::remove(path.c_str());
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReadScript)->RangeMultiplier(8)->Range(1 << 12, 1 << 21)->Complexity()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
