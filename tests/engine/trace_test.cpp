// The trace writes every log line with its level, as automated checks read it back.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/log/log.hpp"
#include "engine/log/trace.hpp"
#include "engine/time/time.hpp"
#include "support/temp_dir.hpp"

namespace {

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

}  // namespace
