/*
 * Picks a reader by the file name's extension, after checking that the path names an ordinary
 * file.
 */
#include "game/stage/line_file.h"

#include "foundation/byte_file_reader.h"
#include "foundation/exceptions.h"
#include "foundation/file_failure.h"
#include "foundation/text_file_reader.h"
#include "foundation/zfile.h"
#include "foundation/zstring.h"

namespace vesk::action::stage {

bool exists(const char16_t* path) {
    return zolt::io::ZFile(path).exists();
}

std::unique_ptr<zolt::io::FileReader> openLineFile(const char16_t* path) {
    const zolt::io::ZFile file(path);
    // The test comes before either reader is built, so a folder ends in this exception with its
    // reason rather than in a reader.
    if (!file.exists() || !file.isFile()) {
        throw zolt::excp::FileNotFoundException(
            zolt::io::pathWithReason(path, zolt::io::kindError(path)).c_str());
    }
    if (zolt::ZString(path).hasExtension("dat")) {
        return std::make_unique<zolt::io::ByteFileReader>(path);
    }
    return std::make_unique<zolt::io::TextFileReader>(path);
}

} // namespace vesk::action::stage
