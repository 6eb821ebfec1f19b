// The trace writes every log line with its level and every change of the time scale, as
// automated checks read them back.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/log/log.hpp"
#include "engine/log/trace.hpp"
#include "engine/time/time.hpp"
#include "support/temp_dir.hpp"

namespace {

// Reads back a trace file, one JSON object a line, and compares it with the log calls and time
// scale changes made while the trace existed. Each test keeps the trace in an inner block, so that
// it is destroyed before its file is read.
TEST(TraceTest, WritesLogLinesWithTheirLevelInLowerCase) {
    testing_support::TempDir dir;
    engine::Time time;
    {
        engine::Trace trace(dir.File("trace.jsonl"), time);
        engine::Log::Info("one");
        engine::Log::Warning("two");
        engine::Log::Error("three");
    }
    std::ifstream in(dir.File("trace.jsonl"));
    std::vector<std::pair<std::string, std::string>> lines;
    for (std::string line; std::getline(in, line);) {
        auto j = nlohmann::json::parse(line);
        lines.emplace_back(j.at("log"), j.at("message"));
    }
    EXPECT_EQ(lines, (std::vector<std::pair<std::string, std::string>>{
                         {"info", "one"}, {"warning", "two"}, {"error", "three"}}));
}

TEST(TraceTest, WritesEveryChangeOfTheTimeScaleWhoeverMakesIt) {
    testing_support::TempDir dir;
    engine::World world;
    {
        engine::Trace trace(dir.File("trace.jsonl"), world.time());
        world.SetTrace(&trace);
        // Only changes are written: 0, 1 and 0.5 once each, the repeats not at all. The final -2
        // is clamped to 0, which differs from 0.5 and so gives the fourth entry.
        for (float scale : {0.0f, 0.0f, 1.0f, 1.0f, 0.5f, -2.0f})
            world.time().SetTimeScale(scale);
        // The world outlives the trace and holds a plain pointer to it, so the pointer is cleared
        // first.
        world.SetTrace(nullptr);
    }
    std::ifstream in(dir.File("trace.jsonl"));
    std::vector<float> scales;
    for (std::string line; std::getline(in, line);)
        scales.push_back(nlohmann::json::parse(line).at("timeScale").get<float>());
    EXPECT_EQ(scales, (std::vector<float>{0, 1, 0.5f, 0}));
}

}  // namespace
