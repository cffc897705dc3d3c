// Replays inputs through a fuzz target, as libFuzzer would run them: the target's seeds from the data
// tree and every file of the folders (or the files) named on the command line, each once. A crash or a
// hang fails the test, and so does a replay without any input or a seed pattern that no file matches.
//
// usage: replay_<target> [--seeds LIST --data DATA_ROOT --source SOURCE_ROOT] [FOLDER_OR_FILE...]
// LIST holds one pattern a line, relative to DATA_ROOT, or with "src:" to SOURCE_ROOT.
#include <glob.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

namespace fs = std::filesystem;

struct Arguments {
    fs::path seedList;
    fs::path dataRoot;
    fs::path sourceRoot;
    std::vector<fs::path> places;
};

std::optional<Arguments> parse(int argc, char** argv) {
    Arguments arguments;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        const bool option = argument == "--seeds" || argument == "--data" || argument == "--source";
        if (!option) {
            arguments.places.push_back(fs::absolute(argv[i]));
            continue;
        }
        if (++i == argc) {
            std::fprintf(stderr, "%s needs a value\n", argv[i - 1]);
            return std::nullopt;
        }
        fs::path& value = argument == "--seeds"  ? arguments.seedList
                          : argument == "--data" ? arguments.dataRoot
                                                 : arguments.sourceRoot;
        value = fs::absolute(argv[i]);
    }
    return arguments;
}

std::vector<fs::path> matching(const fs::path& pattern) {
    std::vector<fs::path> files;
    glob_t found{};
    if (glob(pattern.c_str(), 0, nullptr, &found) == 0) {
        for (std::size_t i = 0; i < found.gl_pathc; ++i) {
            if (fs::is_regular_file(found.gl_pathv[i])) {
                files.emplace_back(found.gl_pathv[i]);
            }
        }
    }
    globfree(&found);
    return files;
}

// The files the seed list names; false when a pattern matches none, which means the data tree no
// longer holds what the target was seeded with.
bool addSeeds(const Arguments& arguments, std::vector<fs::path>& inputs) {
    if (arguments.seedList.empty()) {
        return true;
    }
    std::ifstream list(arguments.seedList);
    if (!list) {
        std::fprintf(stderr, "cannot read the seed list %s\n", arguments.seedList.c_str());
        return false;
    }
    bool allFound = true;
    for (std::string pattern; std::getline(list, pattern);) {
        if (pattern.empty()) {
            continue;
        }
        const bool inSource = pattern.starts_with("src:");
        const fs::path root = inSource ? arguments.sourceRoot : arguments.dataRoot;
        const std::vector<fs::path> files = matching(root / pattern.substr(inSource ? 4 : 0));
        if (files.empty()) {
            std::fprintf(stderr, "no file matches the seed pattern %s in %s\n", pattern.c_str(),
                         root.c_str());
            allFound = false;
        }
        inputs.insert(inputs.end(), files.begin(), files.end());
    }
    return allFound;
}

// The files of a folder, or the file itself; nothing for a place that does not exist (a target
// without kept inputs).
void addPlace(const fs::path& place, std::vector<fs::path>& inputs) {
    if (fs::is_directory(place)) {
        std::vector<fs::path> files;
        for (const fs::directory_entry& entry : fs::directory_iterator(place)) {
            if (entry.is_regular_file()) {
                files.push_back(entry.path());
            }
        }
        std::sort(files.begin(), files.end());
        inputs.insert(inputs.end(), files.begin(), files.end());
    } else if (fs::is_regular_file(place)) {
        inputs.push_back(place);
    }
}

void replay(const fs::path& input) {
    std::ifstream file(input, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::printf("replaying %s (%zu bytes)\n", input.c_str(), bytes.size());
    std::fflush(stdout);
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

} // namespace

int main(int argc, char** argv) {
    const std::optional<Arguments> arguments = parse(argc, argv);
    if (!arguments) {
        return 2;
    }
    // Every path is taken before the first input, which moves the target into its scratch folder.
    std::vector<fs::path> inputs;
    const bool seedsFound = addSeeds(*arguments, inputs);
    for (const fs::path& place : arguments->places) {
        addPlace(place, inputs);
    }
    for (const fs::path& input : inputs) {
        replay(input);
    }
    std::printf("%zu inputs replayed\n", inputs.size());
    if (inputs.empty()) {
        std::fprintf(stderr, "no input to replay: the target was not run at all\n");
        return 1;
    }
    return seedsFound ? 0 : 1;
}
