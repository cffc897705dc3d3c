/*
 * Runs a tool's work so that exceptions become messages on standard error and an exit code.
 * Options are cut out of the same argument vector the tool receives, so a tool takes them first
 * and can then count what remains.
 */
#include "content/tools/encoding/tool_main.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <stdexcept>

namespace vesk::content {

int runTool(int argc, char** argv, const char* usage,
            const std::function<void(std::vector<std::string>&)>& tool) {
    const std::string name = std::filesystem::path(argv[0]).filename().string();
    std::vector<std::string> arguments(argv + 1, argv + argc);
    try {
        tool(arguments);
        return 0;
    } catch (const std::invalid_argument& error) {
        // This handler stands first because std::invalid_argument is itself a std::exception.
        std::cerr << name << ": " << error.what() << "\nusage: " << name << ' ' << usage << '\n';
    } catch (const std::exception& error) {
        std::cerr << name << ": " << error.what() << '\n';
    }
    return 1;
}

std::string takeOption(std::vector<std::string>& arguments, const std::string& name,
                       const std::string& fallback) {
    const auto found = std::find(arguments.begin(), arguments.end(), name);
    if (found == arguments.end()) {
        return fallback;
    }
    if (found + 1 == arguments.end()) {
        throw std::invalid_argument(name + " needs a value");
    }
    // Copied before the erase, which invalidates the iterator. A second occurrence of the option
    // stays in the arguments.
    std::string value = *(found + 1);
    arguments.erase(found, found + 2);
    return value;
}

} // namespace vesk::content
