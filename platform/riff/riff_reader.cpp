/*
 * Walks the chunks of a RIFF file over a ByteSource, keeping one current position that descend,
 * ascend, read and seek share. A descent fills in a ChunkInfo, which then serves as the parent for
 * descents inside it and as the argument for ascending past it. The position moves only when an
 * operation succeeds and never passes the end of the file, which the subtraction in read relies
 * on.
 */
#include "platform/riff/riff_reader.h"

#include <algorithm>
#include <array>

namespace platform::riff {
namespace {

constexpr std::uint32_t HEADER_BYTES = 8;
constexpr std::uint32_t FORM_TYPE_BYTES = 4;

// Assembles the value byte by byte, whatever the host's byte order: 24 08 00 00 (hex) gives 0x824,
// or 2084. The casts come before the shifts so that a high top byte does not shift into a sign
// bit.
std::uint32_t littleEndian32(const std::uint8_t* bytes) {
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

bool isForm(FourCC id) {
    return id == FOURCC_RIFF || id == FOURCC_LIST;
}

// The end of the chunk with its pad byte.
std::uint64_t paddedEnd(const ChunkInfo& chunk) {
    // Summed in 64 bits, since a size near the 32-bit limit would wrap. Data at 20 with size 3
    // ends at 24, pad byte included.
    return std::uint64_t{chunk.dataOffset} + chunk.size + (chunk.size & 1);
}

} // namespace

bool MemorySource::readAt(std::uint32_t offset, void* destination, std::uint32_t count) {
    // The offset is tested first so that the subtraction cannot wrap. With 10 bytes held, offset 8
    // and count 4 are refused because only 2 remain.
    if (offset > bytes_.size() || count > bytes_.size() - offset) {
        return false;
    }
    std::copy_n(bytes_.begin() + offset, count, static_cast<std::uint8_t*>(destination));
    return true;
}

RiffReader::RiffReader(std::unique_ptr<ByteSource> source, std::shared_ptr<RiffCallScript> script)
    : source_(std::move(source)), script_(std::move(script)) {}

// The caller must make sure that a whole header fits between offset and end, or the room computed
// from them would wrap.
bool RiffReader::readHeader(std::uint32_t offset, std::uint32_t end, bool clip, ChunkInfo& found,
                            MMResult& error) {
    std::array<std::uint8_t, HEADER_BYTES + FORM_TYPE_BYTES> header{};
    if (!source_->readAt(offset, header.data(), HEADER_BYTES)) {
        error = MMIOERR_CANNOTREAD;
        return false;
    }
    found = {littleEndian32(header.data()), littleEndian32(header.data() + 4), 0, offset + HEADER_BYTES};
    // With end 100 and a header at 80, the data starts at 88 and has room for 12 bytes. A size of
    // 20 is then refused, or cut to 12 when clipping.
    if (found.size > end - found.dataOffset) {
        if (!clip) {
            error = MMIOERR_INVALIDFILE;
            return false;
        }
        found.size = end - found.dataOffset;
    }
    if (isForm(found.id)) {
        // The form type counts as part of the chunk's size, so a form with under four bytes is
        // refused even after clipping.
        if (found.size < FORM_TYPE_BYTES || !source_->readAt(found.dataOffset, header.data() + 8, 4)) {
            error = MMIOERR_INVALIDFILE;
            return false;
        }
        found.formType = littleEndian32(header.data() + 8);
    }
    return true;
}

// The flags are tested in this order and the first one set decides. For RIFF and LIST searches the
// wanted id is ignored.
bool RiffReader::matches(const ChunkInfo& found, const ChunkInfo& wanted, std::uint32_t flags) {
    if (flags & MMIO_FINDCHUNK) {
        return found.id == wanted.id;
    }
    if (flags & MMIO_FINDRIFF) {
        return found.id == FOURCC_RIFF && found.formType == wanted.formType;
    }
    if (flags & MMIO_FINDLIST) {
        return found.id == FOURCC_LIST && found.formType == wanted.formType;
    }
    return true;
}

MMResult RiffReader::descend(ChunkInfo& chunk, const ChunkInfo* parent, std::uint32_t flags) {
    if (auto failure = enterCall(script_.get(), RiffCall::Descend)) {
        return static_cast<MMResult>(*failure);
    }
    std::uint32_t end = fileSize();
    if (parent) {
        if (std::uint64_t{parent->dataOffset} + parent->size > end) {
            return MMIOERR_INVALIDFILE;
        }
        end = parent->dataOffset + parent->size;
    }
    std::uint32_t offset = position_;
    while (true) {
        // Fewer than eight bytes left cannot hold a header, so the search ends as not found and
        // not as a damaged file.
        if (offset > end || end - offset < HEADER_BYTES) {
            return MMIOERR_CHUNKNOTFOUND;
        }
        ChunkInfo found;
        MMResult error = MMSYSERR_NOERROR;
        if (!readHeader(offset, end, (flags & RIFF_CLIP_TRUNCATED) != 0, found, error)) {
            return error;
        }
        if (matches(found, chunk, flags)) {
            // The caller's search values are overwritten with the chunk found, so they must be set
            // again before another search.
            chunk = found;
            position_ = found.dataOffset + (isForm(found.id) ? FORM_TYPE_BYTES : 0);
            return MMSYSERR_NOERROR;
        }
        // Skips the chunk whole, so chunks nested in a passed-over LIST are not searched. Each
        // step advances by at least the header, which guarantees that the loop ends.
        const std::uint64_t next = paddedEnd(found);
        if (next >= end) {
            return MMIOERR_CHUNKNOTFOUND;
        }
        offset = static_cast<std::uint32_t>(next);
    }
}

MMResult RiffReader::ascend(const ChunkInfo& chunk) {
    if (auto failure = enterCall(script_.get(), RiffCall::Ascend)) {
        return static_cast<MMResult>(*failure);
    }
    // Works from the chunk alone, wherever reading stopped inside it. A chunk clipped by descend
    // passes, because its size was already cut.
    if (std::uint64_t{chunk.dataOffset} + chunk.size > fileSize()) {
        return MMIOERR_INVALIDFILE;
    }
    // The last chunk of a file may lack its pad byte.
    position_ = static_cast<std::uint32_t>(std::min<std::uint64_t>(paddedEnd(chunk), fileSize()));
    return MMSYSERR_NOERROR;
}

std::int32_t RiffReader::read(void* destination, std::int32_t count) {
    if (enterCall(script_.get(), RiffCall::Read) || count < 0 || !destination) {
        return -1;
    }
    // The limit is the end of the file, not of the chunk, so callers must keep count within the
    // chunk's size. At the end of the file the answer is 0.
    const auto length = std::min(static_cast<std::uint32_t>(count), fileSize() - position_);
    if (!source_->readAt(position_, destination, length)) {
        return -1;
    }
    position_ += length;
    return static_cast<std::int32_t>(length);
}

std::int32_t RiffReader::seek(std::int32_t offset, int origin) {
    if (enterCall(script_.get(), RiffCall::Seek)) {
        return -1;
    }
    std::int64_t base = 0;
    if (origin == SEEK_FROM_CURRENT) {
        base = position_;
    } else if (origin == SEEK_FROM_END) {
        base = fileSize();
    } else if (origin != SEEK_FROM_START) {
        return -1;
    }
    // The end itself is a valid target: in a file of 100 bytes, -10 from the end gives 90, 0 gives
    // 100 and 1 is refused.
    const std::int64_t target = base + offset;
    if (target < 0 || target > fileSize()) {
        return -1;
    }
    position_ = static_cast<std::uint32_t>(target);
    return static_cast<std::int32_t>(position_);
}

} // namespace platform::riff
