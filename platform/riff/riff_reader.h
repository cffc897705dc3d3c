// A reader of RIFF files (wave files): descends into chunks by id, reads and seeks, ascends. Every
// chunk's size is checked against its parent and the file, so a damaged file is refused, not read past.
#pragma once

#include "platform/call_script.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform::riff {

using FourCC = std::uint32_t;

constexpr FourCC makeFourCC(char a, char b, char c, char d) {
    return static_cast<FourCC>(static_cast<unsigned char>(a)) |
           static_cast<FourCC>(static_cast<unsigned char>(b)) << 8 |
           static_cast<FourCC>(static_cast<unsigned char>(c)) << 16 |
           static_cast<FourCC>(static_cast<unsigned char>(d)) << 24;
}

inline constexpr FourCC FOURCC_RIFF = makeFourCC('R', 'I', 'F', 'F');
inline constexpr FourCC FOURCC_LIST = makeFourCC('L', 'I', 'S', 'T');

// Results of the reader's operations.
using MMResult = std::uint32_t;
inline constexpr MMResult MMSYSERR_NOERROR = 0;
inline constexpr MMResult MMIOERR_BASE = 256;
inline constexpr MMResult MMIOERR_FILENOTFOUND = MMIOERR_BASE + 1;
inline constexpr MMResult MMIOERR_CANNOTOPEN = MMIOERR_BASE + 3;
inline constexpr MMResult MMIOERR_CANNOTREAD = MMIOERR_BASE + 5;
inline constexpr MMResult MMIOERR_CANNOTSEEK = MMIOERR_BASE + 7;
inline constexpr MMResult MMIOERR_CHUNKNOTFOUND = MMIOERR_BASE + 9;
// A chunk header or size that does not fit in its parent or the file.
inline constexpr MMResult MMIOERR_INVALIDFILE = MMIOERR_BASE + 16;

// How descend searches: without a flag it takes the next chunk.
inline constexpr std::uint32_t MMIO_FINDCHUNK = 0x10;
inline constexpr std::uint32_t MMIO_FINDRIFF = 0x20;
inline constexpr std::uint32_t MMIO_FINDLIST = 0x40;
// Of our own: a chunk that reaches past its parent (as in a truncated file) is cut to the parent's
// end instead of being refused.
inline constexpr std::uint32_t RIFF_CLIP_TRUNCATED = 0x1000;

// Seek origins.
inline constexpr int SEEK_FROM_START = 0;
inline constexpr int SEEK_FROM_CURRENT = 1;
inline constexpr int SEEK_FROM_END = 2;

// One chunk: its id, the size of its data, the form type of a RIFF or LIST chunk, and the file
// offset of its data (for RIFF and LIST the form type is the data's first four bytes).
struct ChunkInfo {
    FourCC id = 0;
    std::uint32_t size = 0;
    FourCC formType = 0;
    std::uint32_t dataOffset = 0;
};

// The reader's operations, as a test names them to record or fail them.
enum class RiffCall { Open, Descend, Ascend, Read, Seek };
using RiffCallScript = CallScript<RiffCall>;

// Where the reader's bytes come from: a file or memory.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual std::uint32_t size() const = 0;
    // Copies `count` bytes from `offset`; false when they cannot all be read.
    virtual bool readAt(std::uint32_t offset, void* destination, std::uint32_t count) = 0;
};

// Bytes held in memory.
class MemorySource final : public ByteSource {
public:
    explicit MemorySource(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}
    std::uint32_t size() const override { return static_cast<std::uint32_t>(bytes_.size()); }
    bool readAt(std::uint32_t offset, void* destination, std::uint32_t count) override;

private:
    std::vector<std::uint8_t> bytes_;
};

// Used by one thread at a time: a sound that reads from two threads keeps them apart itself.
class RiffReader {
public:
    explicit RiffReader(std::unique_ptr<ByteSource> source, std::shared_ptr<RiffCallScript> script = nullptr);

    // Finds a chunk from the current position on, inside `parent` (or the file when null), and
    // moves to its data (behind the form type for RIFF and LIST). With MMIO_FINDCHUNK the id, with
    // MMIO_FINDRIFF or MMIO_FINDLIST the form type of `chunk` is looked for; other chunks are skipped.
    MMResult descend(ChunkInfo& chunk, const ChunkInfo* parent, std::uint32_t flags);
    // Moves behind the chunk and its pad byte (chunks of odd size are followed by one).
    MMResult ascend(const ChunkInfo& chunk);
    // Reads up to `count` bytes; answers how many (fewer at the end of the file), or -1.
    std::int32_t read(void* destination, std::int32_t count);
    // Answers the new position, or -1 when it would lie outside the file.
    std::int32_t seek(std::int32_t offset, int origin);
    std::uint32_t fileSize() const { return source_->size(); }

private:
    bool readHeader(std::uint32_t offset, std::uint32_t end, bool clip, ChunkInfo& found, MMResult& error);
    static bool matches(const ChunkInfo& found, const ChunkInfo& wanted, std::uint32_t flags);

    std::unique_ptr<ByteSource> source_;
    const std::shared_ptr<RiffCallScript> script_;
    std::uint32_t position_ = 0;
};

} // namespace platform::riff
