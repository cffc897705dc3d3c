/*
 * Builds small RIFF files byte by byte in memory and checks how RiffReader moves through them.
 * Chunks are nested by making the inner ones first and handing their finished bytes to the outer
 * one, so sizes and offsets follow from the data unless a test states a false size. A test then
 * descends into a chunk, reads or searches inside it, and ascends to its end, giving the parent's
 * ChunkInfo to bound each inner search. The last two tests open readers through file backends, one
 * on disk and one scripted to fail chosen calls, using a temporary folder that the fixture makes
 * and removes.
 */
#include "platform/riff/disk/disk_riff_files.h"
#include "platform/riff/test/scripted_riff_files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace platform::riff {
namespace {

using Bytes = std::vector<std::uint8_t>;

// RIFF sizes are little-endian, so the low byte goes first: 0x12345678 becomes 78 56 34 12.
void put32(Bytes& bytes, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        bytes.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

// Copies exactly four characters and no terminator, so a shorter name must be filled out with
// spaces, as "fmt " and "AVI " are.
void putId(Bytes& bytes, const char* id) {
    bytes.insert(bytes.end(), id, id + 4);
}

// A chunk with its header, the stated size (the data's own unless given) and a pad byte after odd data.
Bytes chunk(const char* id, const Bytes& data, std::int64_t statedSize = -1) {
    Bytes bytes;
    putId(bytes, id);
    // A negative statedSize means the real size. The parameter is 64 bits wide so that a false
    // size such as 0xFFFFFFF0 stays positive and is not mistaken for that default.
    put32(bytes,
          statedSize < 0 ? static_cast<std::uint32_t>(data.size()) : static_cast<std::uint32_t>(statedSize));
    bytes.insert(bytes.end(), data.begin(), data.end());
    // The pad follows the data really held, not the stated size, and is not counted in the chunk's
    // own size: three bytes of data give a size of 3 and 12 bytes in all.
    if (data.size() % 2) {
        bytes.push_back(0);
    }
    return bytes;
}

// The size written covers the four type bytes and every inner chunk with its header and pad,
// because these are already part of the data passed to chunk().
Bytes form(const char* id, const char* type, const std::vector<Bytes>& chunks, std::int64_t statedSize = -1) {
    Bytes data;
    putId(data, type);
    for (const Bytes& inner : chunks) {
        data.insert(data.end(), inner.begin(), inner.end());
    }
    return chunk(id, data, statedSize);
}

Bytes filled(std::size_t count, std::uint8_t value) {
    return Bytes(count, value);
}

// The file followed by bytes that belong to no chunk, so that a chunk can reach past its parent
// without reaching past the file.
Bytes withTrailingBytes(Bytes bytes) {
    bytes.resize(bytes.size() + 32, 0);
    return bytes;
}

// Takes the bytes by value and moves them into a source the reader owns, so a test can pass a
// temporary or use the same damaged bytes for a second reader.
RiffReader readerOf(Bytes bytes) {
    return RiffReader(std::make_unique<MemorySource>(std::move(bytes)));
}

// Search key for MMIO_FINDCHUNK: only the id is set, and a successful descend fills in the size
// and offset that the tests then read from the same object.
ChunkInfo wanted(const char* id) {
    ChunkInfo info;
    info.id = makeFourCC(id[0], id[1], id[2], id[3]);
    return info;
}

// Search key for MMIO_FINDRIFF and MMIO_FINDLIST: the flag says whether a RIFF or a LIST is meant,
// so only the form type is given here.
ChunkInfo wantedForm(const char* type) {
    ChunkInfo info;
    info.formType = makeFourCC(type[0], type[1], type[2], type[3]);
    return info;
}

// A wave file with an 18-byte "fmt " chunk, an odd-sized LIST chunk before "data", and 6 data bytes.
Bytes waveFile() {
    // The file is 76 bytes long: the RIFF data starts at 8, the "fmt " header at 12, LIST at 38,
    // INAM at 50 and "data" at 62, with its six bytes from 70 to the end. INAM's three bytes need
    // a pad, which LIST's size of 16 includes.
    return form("RIFF", "WAVE",
                {chunk("fmt ", filled(18, 0x11)), form("LIST", "INFO", {chunk("INAM", filled(3, 0x22))}),
                 chunk("data", {1, 2, 3, 4, 5, 6})});
}

TEST(RiffReaderTest, WalksAWaveFileAsTheWaveReaderDoes) {
    RiffReader reader = readerOf(waveFile());
    ChunkInfo riff;
    ASSERT_EQ(reader.descend(riff, nullptr, 0), MMSYSERR_NOERROR);
    EXPECT_EQ(riff.id, FOURCC_RIFF);
    EXPECT_EQ(riff.formType, makeFourCC('W', 'A', 'V', 'E'));
    // The data offset points just past the id and size, at the form type, so the first inner chunk
    // begins four bytes later, at 12.
    EXPECT_EQ(riff.dataOffset, 8u);
    EXPECT_EQ(riff.size, reader.fileSize() - 8);

    ChunkInfo format = wanted("fmt ");
    ASSERT_EQ(reader.descend(format, &riff, MMIO_FINDCHUNK), MMSYSERR_NOERROR);
    EXPECT_EQ(format.size, 18u);
    // Two of the 18 bytes are left unread, so the ascend that follows has to go by the chunk's
    // size and not by the read position.
    Bytes head(16);
    EXPECT_EQ(reader.read(head.data(), 16), 16);
    ASSERT_EQ(reader.ascend(format), MMSYSERR_NOERROR);

    // Goes back to the first inner chunk, 8 + 4 = 12, so that the search for "data" has to step
    // over the chunks before it.
    ASSERT_EQ(reader.seek(static_cast<std::int32_t>(riff.dataOffset + 4), SEEK_FROM_START), 12);
    ChunkInfo data = wanted("data");
    ASSERT_EQ(reader.descend(data, &riff, MMIO_FINDCHUNK), MMSYSERR_NOERROR)
        << "fmt and the padded LIST are skipped";
    EXPECT_EQ(data.size, 6u);
    Bytes samples(10);
    EXPECT_EQ(reader.read(samples.data(), 10), 6) << "reading stops at the end of the file";
    EXPECT_EQ((Bytes(samples.begin(), samples.begin() + 6)), (Bytes{1, 2, 3, 4, 5, 6}));
    // At the end of the file a read gives 0, which keeps it distinct from the -1 of a refused
    // read.
    EXPECT_EQ(reader.read(samples.data(), 10), 0);
}

TEST(RiffReaderTest, FindsFormsByTypeAndDescendsIntoThem) {
    RiffReader reader = readerOf(waveFile());
    ChunkInfo riff = wantedForm("WAVE");
    ASSERT_EQ(reader.descend(riff, nullptr, MMIO_FINDRIFF), MMSYSERR_NOERROR);
    ChunkInfo list = wantedForm("INFO");
    ASSERT_EQ(reader.descend(list, &riff, MMIO_FINDLIST), MMSYSERR_NOERROR);
    ChunkInfo name = wanted("INAM");
    ASSERT_EQ(reader.descend(name, &list, MMIO_FINDCHUNK), MMSYSERR_NOERROR);
    EXPECT_EQ(name.size, 3u);
    // Leaving INAM skips its pad byte and lands on 62, which is both the end of LIST and the
    // header of "data". The next search therefore fails only because LIST is its parent, and
    // succeeds from the same place once RIFF is.
    ASSERT_EQ(reader.ascend(name), MMSYSERR_NOERROR);
    ChunkInfo data = wanted("data");
    EXPECT_EQ(reader.descend(data, &list, MMIO_FINDCHUNK), MMIOERR_CHUNKNOTFOUND)
        << "the search stays inside its parent";
    ASSERT_EQ(reader.ascend(list), MMSYSERR_NOERROR);
    EXPECT_EQ(reader.descend(data, &riff, MMIO_FINDCHUNK), MMSYSERR_NOERROR);

    RiffReader other = readerOf(waveFile());
    ChunkInfo avi = wantedForm("AVI ");
    EXPECT_EQ(other.descend(avi, nullptr, MMIO_FINDRIFF), MMIOERR_CHUNKNOTFOUND);
}

TEST(RiffReaderTest, OddChunksArePaddedAndALastChunkMayLackItsPad) {
    Bytes bytes = form("RIFF", "WAVE", {chunk("odd ", {9, 9, 9}), chunk("last", {7})});
    bytes.pop_back(); // the pad byte of "last"
    // The RIFF size was 26, so taking one from its low byte needs no borrow. The file is now 33
    // bytes long with a stated size of 25, and the two still agree.
    bytes[4] -= 1;    // and the RIFF size that counted it
    RiffReader reader = readerOf(bytes);
    ChunkInfo riff;
    ASSERT_EQ(reader.descend(riff, nullptr, 0), MMSYSERR_NOERROR);
    ChunkInfo odd;
    ASSERT_EQ(reader.descend(odd, &riff, 0), MMSYSERR_NOERROR);
    ASSERT_EQ(reader.ascend(odd), MMSYSERR_NOERROR);
    ChunkInfo last;
    ASSERT_EQ(reader.descend(last, &riff, 0), MMSYSERR_NOERROR) << "the pad byte after odd data is skipped";
    EXPECT_EQ(last.id, makeFourCC('l', 'a', 's', 't'));
    std::uint8_t value = 0;
    ASSERT_EQ(reader.read(&value, 1), 1);
    EXPECT_EQ(value, 7);
    // Rounding up for the pad would give 34, one past the end, so the ascend has to stop at 33,
    // the file's length.
    ASSERT_EQ(reader.ascend(last), MMSYSERR_NOERROR);
    EXPECT_EQ(reader.seek(0, SEEK_FROM_CURRENT), static_cast<std::int32_t>(reader.fileSize()));
}

struct DamagedFile {
    const char* name;
    Bytes bytes;
    const char* sought; // the chunk looked for inside the RIFF chunk, or null for the RIFF chunk itself
    MMResult expected;
};

TEST(RiffReaderTest, RefusesChunksThatDoNotFitTheirParentOrTheFile) {
    Bytes truncated = waveFile();
    // Only the tail is cut: the RIFF header still states 68 bytes while 65 follow it.
    truncated.resize(truncated.size() - 3);
    // The trailing bytes in the "larger than its parent" case let the parent's bound alone decide:
    // "data" would end at 40, past the RIFF end at 28 but inside the 60-byte file. In the next
    // case 20 + 0xFFFFFFF0 would wrap to 4 in 32 bits and seem to fit. A bad chunk met during a
    // search is an invalid file, while too few bytes for another header simply end the search.
    const DamagedFile cases[] = {
        {"truncated file", truncated, nullptr, MMIOERR_INVALIDFILE},
        {"shorter than a header", {'R', 'I', 'F', 'F', 4}, nullptr, MMIOERR_CHUNKNOTFOUND},
        {"RIFF without form type", chunk("RIFF", {'W', 'A'}), nullptr, MMIOERR_INVALIDFILE},
        {"data larger than its parent",
         withTrailingBytes(form("RIFF", "WAVE", {chunk("data", filled(8, 1), 20)})), "data",
         MMIOERR_INVALIDFILE},
        {"data larger than the file", form("RIFF", "WAVE", {chunk("data", filled(8, 1), 0xFFFFFFF0)}), "data",
         MMIOERR_INVALIDFILE},
        {"oversized chunk on the way",
         form("RIFF", "WAVE", {chunk("junk", filled(4, 1), 100), chunk("data", {1, 2})}), "data",
         MMIOERR_INVALIDFILE},
        {"no such chunk", form("RIFF", "WAVE", {chunk("fmt ", filled(16, 1))}), "data",
         MMIOERR_CHUNKNOTFOUND},
        {"header cut by the parent", form("RIFF", "WAVE", {chunk("fmt ", filled(16, 1)), {'d', 'a'}}), "data",
         MMIOERR_CHUNKNOTFOUND},
    };
    for (const DamagedFile& damaged : cases) {
        RiffReader reader = readerOf(damaged.bytes);
        ChunkInfo riff;
        const MMResult outer = reader.descend(riff, nullptr, 0);
        if (!damaged.sought) {
            EXPECT_EQ(outer, damaged.expected) << damaged.name;
            continue;
        }
        ASSERT_EQ(outer, MMSYSERR_NOERROR) << damaged.name;
        ChunkInfo inner = wanted(damaged.sought);
        EXPECT_EQ(reader.descend(inner, &riff, MMIO_FINDCHUNK), damaged.expected) << damaged.name;
    }
}

TEST(RiffReaderTest, CutsTruncatedChunksToTheirParentWhenAsked) {
    Bytes truncated = waveFile();
    truncated.resize(truncated.size() - 3);
    RiffReader reader = readerOf(truncated);
    ChunkInfo riff;
    ASSERT_EQ(reader.descend(riff, nullptr, RIFF_CLIP_TRUNCATED), MMSYSERR_NOERROR);
    // The size is what the file holds after the 8-byte header, 73 - 8 = 65, and not the 68 it
    // states.
    EXPECT_EQ(riff.size, truncated.size() - 8);
    ChunkInfo data = wanted("data");
    // The flag is given again because each descend is told separately whether to clip.
    ASSERT_EQ(reader.descend(data, &riff, MMIO_FINDCHUNK | RIFF_CLIP_TRUNCATED), MMSYSERR_NOERROR);
    EXPECT_EQ(data.size, 3u) << "the three data bytes the file still holds";
    Bytes samples(6);
    EXPECT_EQ(reader.read(samples.data(), 6), 3);

    RiffReader strict = readerOf(truncated);
    ChunkInfo refused;
    EXPECT_EQ(strict.descend(refused, nullptr, 0), MMIOERR_INVALIDFILE) << "without the flag it is refused";
}

TEST(RiffReaderTest, RefusesBadReadsSeeksAndAscents) {
    RiffReader reader = readerOf(waveFile());
    std::uint8_t byte = 0;
    EXPECT_EQ(reader.read(&byte, -1), -1);
    EXPECT_EQ(reader.read(nullptr, 1), -1);
    EXPECT_EQ(reader.seek(-1, SEEK_FROM_START), -1);
    EXPECT_EQ(reader.seek(1, SEEK_FROM_END), -1);
    EXPECT_EQ(reader.seek(0, 7), -1);
    // Offsets from the end are negative or zero: -2 in the 76-byte file gives 74, while the +1
    // above is refused.
    EXPECT_EQ(reader.seek(-2, SEEK_FROM_END), static_cast<std::int32_t>(reader.fileSize() - 2));
    // A ChunkInfo is a plain value the caller can alter, so ascend has to check it against the
    // file. Here 8 + 0x7FFFFFFF also exceeds the largest signed 32-bit position.
    ChunkInfo forged = wanted("data");
    forged.dataOffset = 8;
    forged.size = 0x7FFFFFFF;
    EXPECT_EQ(reader.ascend(forged), MMIOERR_INVALIDFILE);
}

class RiffFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs that run at the same time out of each other's folder,
        // which TearDown deletes whole.
        folder = std::filesystem::temp_directory_path() / ("riff_test_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::u16string writeFile(const std::u8string& name, const Bytes& bytes) {
        const auto path = folder / name;
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a test opens the returned path.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path.u16string();
    }

    std::filesystem::path folder;
};

TEST_F(RiffFilesTest, OpensFilesOnDiskByWidePath) {
    const auto path = writeFile(u8"効果音.wav", waveFile());
    disk::DiskRiffFiles files;
    // Starts as an error so that the check for none proves that a successful open writes it.
    files::FileError error = files::FileError::other;
    auto reader = files.open(path, &error);
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(error, files::FileError::none);
    ChunkInfo data = wanted("data");
    ChunkInfo riff;
    ASSERT_EQ(reader->descend(riff, nullptr, 0), MMSYSERR_NOERROR);
    ASSERT_EQ(reader->descend(data, &riff, MMIO_FINDCHUNK), MMSYSERR_NOERROR);
    EXPECT_EQ(data.size, 6u);

    EXPECT_EQ(files.open((folder / "missing.wav").u16string(), &error), nullptr);
    EXPECT_EQ(error, files::FileError::notFound);
    std::filesystem::create_directory(folder / "folder.wav");
    EXPECT_EQ(files.open((folder / "folder.wav").u16string(), &error), nullptr);
    EXPECT_EQ(error, files::FileError::isDirectory);
}

TEST_F(RiffFilesTest, TheTestBackendServesMemoryFilesAndFailsNamedCalls) {
    test::ScriptedRiffFiles files;
    files.addFile(u"sound/se.wav", waveFile());
    files.calls().failNext(RiffCall::Open, MMIOERR_CANNOTOPEN);
    files::FileError error = files::FileError::none;
    EXPECT_EQ(files.open(u"sound/se.wav", &error), nullptr);
    EXPECT_EQ(error, files::FileError::other);

    auto reader = files.open(u"sound/se.wav", &error);
    ASSERT_NE(reader, nullptr);
    // A scripted failure is used up by one call, so the same seek works on the second try. The
    // caller sees -1, the method's own failure result, and not the 0 given here.
    files.calls().failNext(RiffCall::Seek, 0);
    EXPECT_EQ(reader->seek(12, SEEK_FROM_START), -1);
    EXPECT_EQ(reader->seek(12, SEEK_FROM_START), 12);
    files.calls().failNext(RiffCall::Descend, MMIOERR_CHUNKNOTFOUND);
    ChunkInfo riff;
    EXPECT_EQ(reader->descend(riff, nullptr, 0), MMIOERR_CHUNKNOTFOUND);

    const auto disk = writeFile(u8"disk.wav", waveFile());
    auto fromDisk = files.open(disk, &error);
    ASSERT_NE(fromDisk, nullptr) << "paths it does not hold are read from disk";
    // The script also applies to readers of files that came from disk.
    files.calls().failNext(RiffCall::Read, 0);
    std::uint8_t byte = 0;
    EXPECT_EQ(fromDisk->read(&byte, 1), -1);
    // The list holds attempts, so the path whose first open was made to fail appears twice.
    EXPECT_EQ(files.opened(), (std::vector<std::u16string>{u"sound/se.wav", u"sound/se.wav", disk}));
}

} // namespace
} // namespace platform::riff
