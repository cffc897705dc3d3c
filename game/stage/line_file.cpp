/*
 * Turns a path into a reader for its lines, picked by the ending of the name alone.
 */
#include "game/stage/line_file.h"

#include "foundation/byte_file_reader.h"
#include "foundation/exceptions.h"
#include "foundation/text_file_reader.h"
#include "foundation/zfile.h"
#include "foundation/zstring.h"

namespace vesk::action::stage {

bool isExistingFile(const char16_t* path) {
    const zolt::io::ZFile file(path);
    return file.exists() && file.isFile();
}

std::unique_ptr<zolt::io::FileReader> openLineFile(const char16_t* path) {
    // Tested first, so that a folder or a missing path fails here with its path before a reader is
    // built.
    if (!isExistingFile(path)) {
        throw zolt::excp::FileNotFoundException(path);
    }
    if (zolt::ZString(path).hasExtension("dat")) {
        return std::make_unique<zolt::io::ByteFileReader>(path);
    }
    return std::make_unique<zolt::io::TextFileReader>(path);
}

} // namespace vesk::action::stage
