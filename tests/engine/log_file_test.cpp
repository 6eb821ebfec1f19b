// The log file keeps every line written before the process dies, however it dies.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/log/log.hpp"
#include "engine/runtime/runtime.hpp"
#include "support/temp_data_folder.hpp"

namespace {

// Forks a child that runs the runtime for one headless frame, logs two lines and kills itself,
// while the parent waits and then compares the whole log file.
TEST(LogFileTest, HoldsEveryLineAfterAKill) {
    testing_support::TempDataFolder folder;
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        engine::RuntimeOptions options;
        options.headless = true;
        options.render = false;
        options.contentDir = COMETSHOT_TEST_DATA_DIR;
        options.dataDir = folder.path();
        options.frames = 1;
        engine::Runtime runtime(options);
        runtime.Run();
        engine::Log::Info("the first line");
        engine::Log::Warning("the last line");
        // SIGKILL can't be caught, so no destructor or exit handler gets to flush what is still
        // buffered.
        kill(getpid(), SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Rules out a child that exited normally.
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(folder.Read("log.txt"), "[info] the first line\n[warning] the last line\n");
}

}  // namespace
