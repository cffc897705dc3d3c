// The common frame of the content tools' main functions: arguments in, errors out as a message.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace vesk::content {

// Runs the tool with its arguments (without the program name). A thrown exception is printed as
// "<tool>: <message>" and gives exit code 1; an std::invalid_argument also prints the usage line.
int runTool(int argc, char** argv, const char* usage,
            const std::function<void(std::vector<std::string>&)>& tool);

// Removes "--name value" from the arguments and returns the value, or `fallback` when it is absent.
std::string takeOption(std::vector<std::string>& arguments, const std::string& name,
                       const std::string& fallback);

} // namespace vesk::content
