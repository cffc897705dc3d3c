/*
 * Pins how a tool reads its command line and reports its outcome: takeOption removes an option
 * with its value, leaving the positional arguments in order, and runTool passes on what follows
 * the program name and turns exceptions into an exit code.
 */
#include "content/tools/encoding/tool_main.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using vesk::content::runTool;
using vesk::content::takeOption;

TEST(ToolMain, TakesOptionsWhereverTheyStand) {
    std::vector<std::string> arguments = {"in.png", "--key", "0x74", "out.ztx"};
    EXPECT_EQ(takeOption(arguments, "--key", "0"), "0x74");
    EXPECT_EQ(arguments, (std::vector<std::string>{"in.png", "out.ztx"}));
    // The first call already removed the pair, so the same option is now absent.
    EXPECT_EQ(takeOption(arguments, "--key", "0"), "0") << "absent: the fallback";

    // An option without a value throws instead of taking the fallback.
    std::vector<std::string> dangling = {"in.png", "--key"};
    EXPECT_THROW(takeOption(dangling, "--key", "0"), std::invalid_argument);
}

TEST(ToolMain, FailuresBecomeExitCodeOne) {
    char name[] = "tool";
    char argument[] = "x";
    char* argv[] = {name, argument};
    std::vector<std::string> seen;
    EXPECT_EQ(runTool(2, argv, "x", [&](std::vector<std::string>& arguments) { seen = arguments; }), 0);
    EXPECT_EQ(seen, std::vector<std::string>{"x"});
    EXPECT_EQ(runTool(2, argv, "x", [](std::vector<std::string>&) { throw std::invalid_argument("bad"); }),
              1);
    EXPECT_EQ(runTool(2, argv, "x", [](std::vector<std::string>&) { throw std::runtime_error("io"); }), 1);
}

} // namespace
