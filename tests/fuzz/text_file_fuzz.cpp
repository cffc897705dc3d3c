// A text file in the Japanese multibyte encoding (code page 932), read line by line to its end as the
// map, stage list and script readers read theirs.
#include "foundation/text_file_reader.h"
#include "tests/fuzz/fuzz_world.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& world = vesk::fuzz::FuzzWorld::get();
    world.writeFile("data/fuzz.txt", data, size);
    vesk::fuzz::expectingFrameworkErrors([&] {
        zolt::io::TextFileReader reader(u"data/fuzz.txt");
        while (!reader.isEOF()) {
            reader.readLine();
        }
        reader.close();
    });
    world.forgetRecords();
    return 0;
}
