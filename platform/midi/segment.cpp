/*
 * Turns the bytes of a MIDI song, from a file or from memory, into a Segment that a performance
 * can play. Both loader calls end in makeSegment, which takes the song out of a RIFF wrapper if it
 * has one, then walks the events of its tracks to check them and to measure the song in ticks. A
 * segment holds a rewritten copy with a plain header and nothing but its tracks, not the bytes as
 * they came. The loader and segment calls first ask the call script, which may answer a failure
 * before anything changes.
 */
#include "platform/midi/segment.h"

#include "platform/files/whole_file.h"
#include "platform/riff/riff_reader.h"

#include <atomic>
#include <limits>

namespace platform::midi {
namespace {

// Reads big-endian numbers and variable-length quantities within a byte range, failing past its end.
class ByteCursor {
public:
    // Needs position <= end <= bytes.size(). The reads keep position_ at or below end_, so the
    // unsigned end_ - position_ in the checks cannot wrap.
    ByteCursor(std::span<const std::uint8_t> bytes, std::size_t position, std::size_t end)
        : bytes_(bytes), position_(position), end_(end) {}

    bool atEnd() const { return position_ >= end_; }
    std::size_t position() const { return position_; }

    // Takes all the bytes or none: a failed read leaves the position where it was. The bytes 01 E0
    // read with a count of 2 give 480.
    std::optional<std::uint32_t> bigEndian(int count) {
        if (end_ - position_ < static_cast<std::size_t>(count)) {
            return std::nullopt;
        }
        std::uint32_t value = 0;
        for (int i = 0; i < count; ++i) {
            value = value << 8 | bytes_[position_++];
        }
        return value;
    }

    std::optional<std::uint8_t> byte() {
        if (atEnd()) {
            return std::nullopt;
        }
        return bytes_[position_++];
    }

    std::optional<std::uint8_t> peek() const {
        return atEnd() ? std::nullopt : std::optional<std::uint8_t>(bytes_[position_]);
    }

    // A variable-length quantity of at most four bytes.
    std::optional<std::uint32_t> quantity() {
        // Each byte adds seven bits, and a set top bit says that another follows: 81 48 gives 1 *
        // 128 + 72 = 200. A fourth byte that still has its top bit set fails the read.
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            const auto next = byte();
            if (!next) {
                return std::nullopt;
            }
            value = value << 7 | (*next & 0x7F);
            if (!(*next & 0x80)) {
                return value;
            }
        }
        return std::nullopt;
    }

    // Compares with what is left instead of adding to the position, so a huge length from the file
    // cannot overflow.
    bool skip(std::uint64_t count) {
        if (end_ - position_ < count) {
            return false;
        }
        position_ += static_cast<std::size_t>(count);
        return true;
    }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t position_;
    std::size_t end_;
};

constexpr std::uint32_t MTHD = 0x4D546864;
constexpr std::uint32_t MTRK = 0x4D54726B;
constexpr std::uint8_t META = 0xFF;
constexpr std::uint8_t END_OF_TRACK = 0x2F;

// Skips one event of a track; answers false when the event is malformed.
bool skipEvent(ByteCursor& cursor, std::uint8_t& runningStatus, bool& ended) {
    const auto first = cursor.peek();
    if (!first) {
        return false;
    }
    // The byte was only peeked at, because under running status it is already the first data byte
    // and must stay unread. After 90 3C 40, an event 3C 00 is another 90 with two data bytes.
    std::uint8_t status = *first;
    if (status & 0x80) {
        cursor.byte();
        // Only channel messages set a running status; a meta or system exclusive event clears it,
        // so a data byte straight after one is malformed.
        runningStatus = status < 0xF0 ? status : 0;
    } else if (runningStatus == 0) {
        return false;
    } else {
        status = runningStatus;
    }
    if (status == META) {
        const auto type = cursor.byte();
        const auto length = cursor.quantity();
        ended = type == END_OF_TRACK;
        return type && length && cursor.skip(*length);
    }
    if (status == 0xF0 || status == 0xF7) {
        const auto length = cursor.quantity();
        return length && cursor.skip(*length);
    }
    if (status > 0xF0) {
        return false;
    }
    // Program change (C0) and channel pressure (D0) carry one data byte, the other channel
    // messages two; the low four bits are the channel.
    const int dataBytes = (status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0 ? 1 : 2;
    return cursor.skip(dataBytes);
}

// What a track holds: the tick of its end and how many events come before that end.
struct TrackExtent {
    std::uint64_t endTick = 0;
    std::uint64_t events = 0;
};

// The extent of a track, or nothing when the track is malformed.
std::optional<TrackExtent> trackExtent(ByteCursor cursor) {
    TrackExtent extent;
    std::uint8_t runningStatus = 0;
    bool ended = false;
    while (!cursor.atEnd() && !ended) {
        const auto delta = cursor.quantity();
        if (!delta) {
            return std::nullopt;
        }
        // The delta before the end-of-track event counts too, so a rest at the end of a track
        // lengthens the song. Without such an event the track ends at its last event.
        extent.endTick += *delta;
        if (!skipEvent(cursor, runningStatus, ended)) {
            return std::nullopt;
        }
        extent.events += ended ? 0 : 1;
    }
    return extent;
}

} // namespace

std::optional<StandardMidiFile> readStandardMidiFile(std::span<const std::uint8_t> bytes) {
    constexpr std::size_t HEADER_BYTES = 14;
    constexpr std::size_t CHUNK_HEADER_BYTES = 8;
    ByteCursor cursor(bytes, 0, bytes.size());
    const auto id = cursor.bigEndian(4);
    const auto headerBytes = cursor.bigEndian(4);
    const auto format = cursor.bigEndian(2);
    const auto tracks = cursor.bigEndian(2);
    const auto division = cursor.bigEndian(2);
    // Format 2, whose tracks are separate songs, and time-code divisions (top bit set) are
    // refused, since lengths here are ticks of one shared timeline. The header length is tested
    // before the skip, so subtracting 6 cannot wrap.
    if (!id || !headerBytes || !format || !tracks || !division || *id != MTHD || *headerBytes < 6 ||
        *format > 1 || *tracks == 0 || (*division & 0x8000) || *division == 0 ||
        !cursor.skip(*headerBytes - 6)) {
        return std::nullopt;
    }
    StandardMidiFile read;
    // The copy's header always states 6 bytes of content. With a stated length of 10, the 4 extra
    // bytes are skipped above and left out here.
    read.file.assign(bytes.begin(), bytes.begin() + 4);
    read.file.insert(read.file.end(), {0, 0, 0, 6});
    read.file.insert(read.file.end(), bytes.begin() + 8, bytes.begin() + HEADER_BYTES);
    std::uint64_t length = 0;
    std::uint64_t events = 0;
    for (std::uint32_t found = 0; found < *tracks;) {
        const auto chunkId = cursor.bigEndian(4);
        const auto chunkBytes = cursor.bigEndian(4);
        const std::size_t start = cursor.position();
        // Testing chunkBytes covers chunkId as well: a failed read consumes nothing, so if four
        // bytes were missing for the identifier, they are missing for the size too.
        if (!chunkBytes || !cursor.skip(*chunkBytes)) {
            return std::nullopt;
        }
        // Such a chunk does not count towards the header's number of tracks. The loop still ends,
        // as each turn consumes at least the eight header bytes or fails.
        if (*chunkId != MTRK) {
            continue; // chunks of other kinds are skipped
        }
        const auto track = trackExtent(ByteCursor(bytes, start, start + *chunkBytes));
        if (!track) {
            return std::nullopt;
        }
        // Tracks sound together, so the song lasts as long as its longest track: ends at 960 and
        // 1920 give 1920.
        length = std::max(length, track->endTick);
        events += track->events;
        // Starts eight bytes before the content to take the track's own identifier and size along.
        read.file.insert(read.file.end(),
                         bytes.begin() + static_cast<std::ptrdiff_t>(start - CHUNK_HEADER_BYTES),
                         bytes.begin() + static_cast<std::ptrdiff_t>(cursor.position()));
        ++found;
    }
    // A song that ends where it starts would be restarted without end by a looping player.
    if (events == 0 || length == 0 ||
        length > static_cast<std::uint64_t>(std::numeric_limits<MusicTime>::max())) {
        return std::nullopt;
    }
    read.length = static_cast<MusicTime>(length);
    return read;
}

// Bytes that are not a RIFF file of form RMID with a data chunk come back unchanged, so
// readStandardMidiFile decides about them.
std::vector<std::uint8_t> unwrapRiffMidi(std::vector<std::uint8_t> bytes) {
    using namespace platform::riff;
    RiffReader reader(std::make_unique<MemorySource>(bytes));
    ChunkInfo form;
    form.formType = makeFourCC('R', 'M', 'I', 'D');
    ChunkInfo data;
    data.id = makeFourCC('d', 'a', 't', 'a');
    if (reader.descend(form, nullptr, MMIO_FINDRIFF) != MMSYSERR_NOERROR ||
        reader.descend(data, &form, MMIO_FINDCHUNK) != MMSYSERR_NOERROR) {
        return bytes;
    }
    std::vector<std::uint8_t> inner(data.size);
    reader.read(inner.data(), static_cast<std::int32_t>(inner.size()));
    return inner;
}

Segment::Segment(std::vector<std::uint8_t> file, MusicTime length, std::shared_ptr<MidiCallScript> script)
    : file_(std::make_shared<const std::vector<std::uint8_t>>(std::move(file))), length_(length),
      script_(std::move(script)), id_([] {
          // Numbers start at 1 because the performance uses 0 to ask about any segment. The
          // counter is atomic, so segments made on different threads get different numbers.
          static std::atomic<std::uint64_t> next{1};
          return next++;
      }()) {}

HResult Segment::setRepeats(std::uint32_t repeats) {
    if (auto failure = enterCall(script_.get(), MidiCall::SetRepeats)) {
        return *failure;
    }
    repeats_ = repeats;
    return S_OK;
}

HResult Segment::setStartPoint(MusicTime start) {
    if (auto failure = enterCall(script_.get(), MidiCall::SetStartPoint)) {
        return *failure;
    }
    // The end itself is allowed; a refused start leaves the earlier one in place.
    if (start < 0 || start > length_) {
        return DMUS_E_OUT_OF_RANGE;
    }
    startPoint_ = start;
    return S_OK;
}

HResult Segment::setStandardMidiFile() {
    if (auto failure = enterCall(script_.get(), MidiCall::SetStandardMidiFile)) {
        return *failure;
    }
    standardMidiFile_ = true;
    return S_OK;
}

HResult Loader::loadSegmentFromFile(std::u16string_view path, std::unique_ptr<Segment>& segment,
                                    files::FileError* error) {
    if (auto failure = enterCall(script_.get(), MidiCall::LoadSegment)) {
        return *failure;
    }
    // Through the file system, as every file: a name that no file can have (a script may name one) fails
    // to open instead of raising from a path conversion.
    auto bytes = files::readWholeFile(path, error);
    if (!bytes) {
        return DMUS_E_LOADER_FAILEDOPEN;
    }
    return makeSegment(std::move(*bytes), segment);
}

// Counts as the same scripted operation as loading from a file. The bytes are copied, so the
// caller's buffer need not outlive the call.
HResult Loader::loadSegmentFromMemory(std::span<const std::uint8_t> bytes,
                                      std::unique_ptr<Segment>& segment) {
    if (auto failure = enterCall(script_.get(), MidiCall::LoadSegment)) {
        return *failure;
    }
    return makeSegment({bytes.begin(), bytes.end()}, segment);
}

// Assigns the caller's segment only on success; after a failure it still holds what it held
// before.
HResult Loader::makeSegment(std::vector<std::uint8_t> bytes, std::unique_ptr<Segment>& segment) {
    auto read = readStandardMidiFile(unwrapRiffMidi(std::move(bytes)));
    if (!read) {
        return DMUS_E_UNSUPPORTED_STREAM;
    }
    segment = std::make_unique<Segment>(std::move(read->file), read->length, script_);
    return S_OK;
}

} // namespace platform::midi
