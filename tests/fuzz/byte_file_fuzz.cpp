// A byte file read the ways the game reads one: keyed lines to the end (scripts, maps, the stage list,
// the settings), and a header of integers and a byte before the keyed rest (the packed pictures).
#include "foundation/byte_array.h"
#include "foundation/byte_file_reader.h"
#include "tests/fuzz/fuzz_world.h"

namespace {

void readLines(const char16_t* path, std::int32_t key) {
    zolt::io::ByteFileReader reader(path);
    reader.setIntKey(key);
    reader.setStringKey(static_cast<std::uint8_t>(key & 0xFF));
    while (!reader.isEOF()) {
        reader.readString();
    }
}

void readHeaderAndBody(const char16_t* path, std::int32_t key) {
    zolt::io::ByteFileReader reader(path);
    reader.readInt();
    reader.readByte();
    reader.readInt();
    reader.setIntKey(key);
    zolt::ByteArray body;
    reader.readAll(body);
    reader.close();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& world = vesk::fuzz::FuzzWorld::get();
    world.writeFile("data/fuzz.dat", data, size);
    const auto key = static_cast<std::int32_t>(vesk::fuzz::dataKey());
    for (const std::int32_t lineKey : {0, key}) {
        vesk::fuzz::expectingFrameworkErrors([&] { readLines(u"data/fuzz.dat", lineKey); });
    }
    vesk::fuzz::expectingFrameworkErrors([&] { readHeaderAndBody(u"data/fuzz.dat", key); });
    world.forgetRecords();
    return 0;
}
