// "setting.env" read by the settings store, saved and read again: whatever the damaged file held, the
// store reads without failing, and what it saves reads back as the same values.
#include "foundation/setting_store.h"
#include "tests/fuzz/fuzz_world.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& world = vesk::fuzz::FuzzWorld::get();
    world.writeFile("setting.env", data, size);
    zolt::io::SettingStore::Values read;
    {
        zolt::io::SettingStore store(u"setting.env");
        read = store.values();
        store.save();
    }
    const zolt::io::SettingStore reloaded(u"setting.env");
    if (reloaded.values() != read) {
        std::fprintf(stderr, "the saved settings read back as %zu values instead of %zu, or changed\n",
                     reloaded.values().size(), read.size());
        std::abort();
    }
    world.forgetRecords();
    return 0;
}
