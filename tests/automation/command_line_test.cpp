// The automation interface: the executable run headless with a trace, scripted input, and
// its answers to bad arguments and bad files.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/param_name.hpp"

namespace {

namespace fs = std::filesystem;

// Runs the built executable as a child process and judges it from outside, by its exit code, its
// printed text and the trace file it leaves. A test hands its arguments to Cometshot, which waits
// for the process to end; only then can ReadTrace and Events look at the trace, and only if
// Trace() was among the arguments. The fixture gives a test its own directory for the data folder,
// the trace and a script. The parameterised suite reuses this fixture for command lines that must
// be refused with a given code and message.
struct ProcessResult {
    int exitCode;
    std::string output;
};

class CommandLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time apart, and the test name
        // keeps tests within one process apart. A parameterised test's name contains a slash, so
        // the path can be nested and needs create_directories rather than create_directory.
        dir = fs::temp_directory_path() / ("cometshot-cli-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run under the same process id may have left, so that an old
        // trace is not read as a new one. A missing directory is no error here.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    ProcessResult Cometshot(const std::string& args) {
        // The text goes through a shell, so args must be written as shell words. The closing 2>&1
        // joins standard error to the pipe; without it the error messages the tests look for would
        // not be in output.
        std::string command = std::string(COMETSHOT_EXECUTABLE) + " --data-dir " + (dir / "data").string() +
                              " " + args + " 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        std::string output;
        char buffer[4096];
        // Reads until fread returns 0, at the end of the stream, before pclose waits for the
        // child: a child with much to print would otherwise block on a full pipe. The buffer has
        // no terminator, hence the append with a length.
        while (size_t n = fread(buffer, 1, sizeof buffer, pipe))
            output.append(buffer, n);
        int status = pclose(pipe);
        // WEXITSTATUS has a meaning only after a normal exit; a process ended otherwise gives -1,
        // which matches no code expected here.
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
    }

    std::vector<nlohmann::json> ReadTrace() {
        std::vector<nlohmann::json> lines;
        // A trace that was never written reads as an empty list, not as an error, so callers check
        // the size before they index. A line that is not valid JSON throws and fails the test.
        std::ifstream in(dir / "trace.jsonl");
        for (std::string line; std::getline(in, line);)
            lines.push_back(nlohmann::json::parse(line));
        return lines;
    }

    std::vector<nlohmann::json> Events(const std::string& name) {
        std::vector<nlohmann::json> out;
        for (auto& line : ReadTrace())
            if (line.value("event", "") == name) out.push_back(line);
        return out;
    }

    // Must name the same file that ReadTrace opens.
    std::string Trace() { return "--trace " + (dir / "trace.jsonl").string(); }

    fs::path dir;
};

TEST_F(CommandLineTest, AHeadlessCourseRecordsItsSceneLoadAndFirstTurn) {
    ProcessResult run = Cometshot("--headless --scene Scene-Course-1-1 --frames 10 " + Trace());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto trace = ReadTrace();
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(trace.front()["scene"], "Scene-Course-1-1");
    auto turns = Events("OnTurnStart");
    ASSERT_EQ(turns.size(), 1u);
    EXPECT_EQ(turns[0]["args"]["turn"], 1);
    EXPECT_EQ(turns[0]["args"]["team"], "Player");
    // Frames count from 1: the turn begins in the very first frame, and the last line may not lie
    // beyond the tenth.
    EXPECT_EQ(turns[0]["frame"], 1);
    EXPECT_LE(trace.back()["frame"].get<int>(), 10);
}

TEST_F(CommandLineTest, ARaceOpensWithTheOpponentsTurn) {
    ProcessResult run = Cometshot("--headless --scene Scene-Test-Race --frames 5 " + Trace());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto turns = Events("OnTurnStart");
    // Exactly one turn start in five frames also rules out that the player's turn was announced
    // before or after the opponent's.
    ASSERT_EQ(turns.size(), 1u);
    EXPECT_EQ(turns[0]["args"]["team"], "AI");
}

TEST_F(CommandLineTest, SecondsStopTheRunAtThatRealTimeWithFixedFrames) {
    ProcessResult run =
        Cometshot("--headless --scene Scene-Course-1-1 --fixed-dt 0.05 --seconds 1 " + Trace());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_EQ(Events("OnTurnStart").size(), 1u);
    // The turn starts in the first frame, and with --fixed-dt 0.05 that frame ends at 0.05 s
    // however fast the machine runs.
    EXPECT_NEAR(Events("OnTurnStart")[0]["realTime"].get<double>(), 0.05, 1e-6);
}

TEST_F(CommandLineTest, TheTraceShowsADroppedBodyComingToRest) {
    ProcessResult run = Cometshot("--headless --scene Scene-Test-Gravity --frames 240 " + Trace());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::vector<double> rests;
    // Lines about bodies coming to rest carry the object's name under "stationary"; the times are
    // kept in the order of the file.
    for (auto& line : ReadTrace())
        if (line.value("stationary", "") == "Rock") rests.push_back(line["time"].get<double>());
    // At rest on its first step (it starts still), then again once it has fallen and settled.
    ASSERT_EQ(rests.size(), 2u);
    EXPECT_NEAR(rests[0], 0.02, 1e-6);
    EXPECT_GT(rests[1], 1.0);
}

struct BadInvocation {
    const char* args;
    int exitCode;
    // A part of the output, not the whole of it, so surrounding text may change freely.
    const char* message;
};

// The fixture already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class BadInvocationTest : public CommandLineTest, public ::testing::WithParamInterface<BadInvocation> {};

TEST_P(BadInvocationTest, ExplainsTheProblemAndExitsNonZero) {
    const BadInvocation& bad = GetParam();
    std::string args = bad.args;
    if (args.find("SCRIPT") != std::string::npos) {
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before the process starts.
        std::ofstream(dir / "script.json") << R"([{"at": 0.5, "press": "Jump"}])";
        // SCRIPT stands for a path known only at run time; 6 is the length of that word. Only its
        // first occurrence is replaced.
        args.replace(args.find("SCRIPT"), 6, (dir / "script.json").string());
    }
    ProcessResult run = Cometshot(args);
    EXPECT_EQ(run.exitCode, bad.exitCode) << run.output;
    EXPECT_NE(run.output.find(bad.message), std::string::npos) << run.output;
}

// Bad arguments, an unknown scene among them, exit with 2; a script file with bad content exits
// with 3. GoogleTest needs distinct test names of letters, digits and underscores, so two cases
// must still differ once ParamName has converted their arguments.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadInvocationTest,
    ::testing::Values(
        BadInvocation{"--frobnicate", 2, "unknown option --frobnicate"},
        BadInvocation{"--frames", 2, "--frames needs a value"},
        BadInvocation{"--frames many", 2, "--frames needs a count"},
        BadInvocation{"--screenshot shot.png", 2, "FILE@SECONDS"},
        // Numbers that would never end a run, or are out of range;
        // --frames 5 ends the run if they were taken.
        BadInvocation{"--headless --frames 5 --seconds nan", 2,
                      "--seconds needs seconds from 0 to 86400, not nan"},
        BadInvocation{"--headless --frames 5 --seconds inf", 2, "from 0 to 86400, not inf"},
        BadInvocation{"--headless --frames 5 --fixed-dt 1e-30 --seconds 1", 2,
                      "--fixed-dt needs seconds from 0.001 to 1, not 1e-30"},
        BadInvocation{"--headless --frames 5 --fixed-dt nan", 2, "from 0.001 to 1, not nan"},
        BadInvocation{"--headless --frames 1e3", 2, "--frames needs a count of frames from 0 to 100000000"},
        BadInvocation{"--headless --frames 100000000000", 2, "from 0 to 100000000, not 100000000000"},
        BadInvocation{"--headless --frames 5 --seed -1", 2,
                      "--seed needs a whole number from 0 to 4294967295"},
        BadInvocation{"--headless --frames 5 --screenshot shot.png@nan", 2,
                      "FILE@SECONDS with seconds from 0 to 86400"},
        BadInvocation{"--headless --frames 5 --screenshot shot.png@1e300", 2,
                      "FILE@SECONDS with seconds from 0 to 86400"},
        // A scene name is not a path into the content folder.
        BadInvocation{"--headless --frames 1 --scene ../templates/comet", 2,
                      "--scene needs the name of a scene, not ../templates/comet"},
        BadInvocation{"--headless --frames 1 --scene ..", 2, "--scene needs the name of a scene"},
        BadInvocation{"--headless --scene Scene-Nowhere --frames 1", 2, "no scene named Scene-Nowhere"},
        BadInvocation{"--headless --frames 1 --input SCRIPT", 3, "unknown button \"Jump\""}),
    [](const auto& info) { return testing_support::ParamName(info.param.args); });

TEST_F(CommandLineTest, HelpPrintsTheOptions) {
    ProcessResult run = Cometshot("--help");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.output.find("--headless"), std::string::npos);
    EXPECT_NE(run.output.find("--input FILE"), std::string::npos);
}

}  // namespace
