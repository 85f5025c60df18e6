/*
 * Checks the gzip layer in both directions: ZipStream replaces a buffer with its compressed form
 * and puts the MD5 of the plain bytes in the header comment, and UnzipBytes restores it. Streams
 * from plain zlib show that the comment is optional for reading. Damaged, cut or extended input
 * must raise SaveFormatError, and output size is capped so that a small file cannot fill memory.
 */
#include <gtest/gtest.h>

#include "CodecTestUtil.h"
#include "src/persistence/SaveErrors.h"
#include "src/persistence/SerializationUtility.h"
#include "src/persistence/ZipUtility.h"

namespace {

TEST(ZipUtility, WritesGzipWithTheMd5CommentAndReadsItBack) {
    const std::string text = "<dictionary><item>" + std::string(5000, 'a') + "</item></dictionary>";
    Bytes stream = ToBytes(text);
    ZipUtility::ZipStream(stream, 2048);
    ASSERT_GT(stream.size(), 10u);
    // The text has 5038 bytes, so the stream must stay below 503; the long run of one letter makes
    // that easy.
    EXPECT_LT(stream.size(), text.size() / 10);
    // Magic, deflate, only the comment flag, no time, best-compression marker, OS unknown.
    EXPECT_EQ(Bytes(stream.begin(), stream.begin() + 10), FromHex("1f8b08100000000002ff"));
    const std::string comment(reinterpret_cast<const char*>(stream.data() + 10));
    EXPECT_EQ(comment, SerializationUtility::GetMD5asBase64(AsBytes(text)));
    // An MD5 has 16 bytes, which Base64 writes as 24 characters including padding.
    EXPECT_EQ(comment.size(), 24u);

    Bytes out;
    ZipUtility::UnzipBytes(out, stream);
    EXPECT_EQ(AsText(out), text);

    Bytes same = ToBytes(text);
    ZipUtility::ZipStream(same, 7);  // the buffer size does not change the stream
    EXPECT_EQ(same, stream);
}

TEST(ZipUtility, AcceptsGzipWithoutComment) {
    const Bytes plain = ToBytes("no comment here");
    Bytes out;
    ZipUtility::UnzipBytes(out, PlainGzip(plain));
    EXPECT_EQ(out, plain);
}

TEST(ZipUtility, EmptyInputRoundTrips) {
    Bytes stream;
    ZipUtility::ZipStream(stream, 2048);
    // The preset bytes show that unzipping replaces the old content instead of appending to it.
    Bytes out = {1, 2, 3};
    ZipUtility::UnzipBytes(out, stream);
    EXPECT_TRUE(out.empty());
}

TEST(ZipUtility, RefusesWhatIsNotOneWholeGzipStream) {
    Bytes good = ToBytes(std::string(3000, 'q') + "tail");
    ZipUtility::ZipStream(good, 2048);
    Bytes corrupt = good;
    corrupt[corrupt.size() / 2] ^= 0x55;
    Bytes badCrc = good;
    // A gzip stream ends with a 4-byte CRC and a 4-byte length, so the sixth byte from the end
    // lies inside the CRC and the data itself stays intact.
    badCrc[badCrc.size() - 6] ^= 0x01;
    Bytes trailing = good;
    trailing.push_back(0);
    // Cutting 9 bytes removes the 8-byte trailer and one byte of deflate data; keeping 12 ends the
    // stream inside the header comment.
    struct Case {
        const char* name;
        Bytes data;
    } cases[] = {{"empty", {}},
                 {"not gzip", ToBytes("<dictionary />")},
                 {"truncated", Bytes(good.begin(), good.end() - 9)},
                 {"header only", Bytes(good.begin(), good.begin() + 12)},
                 {"corrupt", corrupt},
                 {"bad checksum", badCrc},
                 {"trailing bytes", trailing}};
    for (const auto& c : cases) {
        Bytes out;
        EXPECT_THROW(ZipUtility::UnzipBytes(out, c.data), SaveFormatError) << c.name;
    }
}

TEST(ZipUtility, StopsAGzipBombAtTheCap) {
    // One byte over the cap is the smallest size that must be refused; further down, exactly the
    // cap must still pass.
    const Bytes zeros(ZipUtility::MAX_UNZIPPED_SIZE + 1, 0);
    const Bytes bomb = PlainGzip(zeros, 1);
    ASSERT_LT(bomb.size(), 200u * 1024);
    Bytes out;
    try {
        ZipUtility::UnzipBytes(out, bomb);
        FAIL() << "the bomb inflated";
    } catch (const SaveFormatError& e) {
        EXPECT_NE(std::string(e.what()).find("limit"), std::string::npos);
    }
    EXPECT_LE(out.size(), ZipUtility::MAX_UNZIPPED_SIZE);

    Bytes atCap;
    ZipUtility::UnzipBytes(atCap, PlainGzip(Bytes(ZipUtility::MAX_UNZIPPED_SIZE, 0), 1));
    EXPECT_EQ(atCap.size(), ZipUtility::MAX_UNZIPPED_SIZE);
}

TEST(ZipUtility, HandleDecompressionCopiesWhenNotCompressed) {
    Bytes out;
    ZipUtility::HandleDecompression(false, AsBytes("raw"), out);
    EXPECT_EQ(AsText(out), "raw");
}

}  // namespace
