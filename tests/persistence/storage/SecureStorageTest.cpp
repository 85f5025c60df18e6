/*
 * Tests the encrypted key/value store against an in-memory preference store. A map travels through
 * XML, gzip, AES and Base64 into one preference string, and the tests damage or replace that
 * string at different layers to see what opening does with it. Stores opened in one test share
 * prefs, so a second Open sees what the first one saved. Save returns true only when something was
 * written and flushed; with nothing pending it returns false without this being an error.
 */
#include <gtest/gtest.h>

#include <zlib.h>

#include "StorageTestUtil.h"
#include "src/persistence/SaveDataWrapper.h"
#include "src/persistence/SecureStorage.h"

namespace {

constexpr const char* MASK = "Projectile";
// Fixed key and IV make the encryption repeatable, which lets tests compare whole blobs for
// equality. The sizes are those of AES-256: a 32-byte key and a 16-byte IV.
const Bytes KEY(32, 0x5A);
const Bytes IV(16, 0x3C);

// The mask must be the one Open passes to the store, or the key cannot be recovered from the
// material.
std::string Material(const Bytes& key = KEY) {
    return AESEncryption::MakeKeyMaterial(key, IV, MASK);
}

class SecureStorageTest : public ::testing::Test {
protected:
    // The flags are set before Initialize because that call already loads and decodes the stored
    // blob. It throws when the keys are missing or are not Base64.
    SecureStorage Open(std::string key1 = Material(), bool encrypted = true, bool compressed = true) {
        SecureStorage s(std::move(key1), MASK);
        s.encrypted = encrypted;
        s.compressed = compressed;
        s.SetPreferences(&prefs);
        s.Initialize();
        return s;
    }
    // The blob of a map written by a store with these settings.
    std::string BlobOf(const SecureStorage::Map& map, bool encrypted = true, bool compressed = true,
                       const Bytes& key = KEY) {
        const AesCipher cipher(key, IV);
        // A null cipher makes the serializer skip encryption.
        return SerializationUtility::SerializeToBase64(map, compressed, encrypted ? &cipher : nullptr);
    }

    engine::PlayerPreferences prefs;
    LogCapture log;
};

TEST_F(SecureStorageTest, OpensEmptyWithoutAnEntryAndSavesNothingUntilWritten) {
    SecureStorage s = Open();
    EXPECT_TRUE(s.IsInitialized());
    EXPECT_EQ(s.Data()->Count(), 0u);
    // False here means there was nothing to save; the empty log below shows that it is not treated
    // as a failure.
    EXPECT_FALSE(s.Save(true));
    EXPECT_FALSE(prefs.HasKey("_secured_"));
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(SecureStorageTest, PersistsAndReopensEveryEntry) {
    {
        SecureStorage s = Open();
        s.SetString("CoreVersion", "1");
        s.SetInt("RunCounter", -7);
        s.SetString("a <b> & \"c\"", "x < y & z");
        EXPECT_TRUE(s.HasChanged());
        EXPECT_TRUE(s.Save(true));
        EXPECT_FALSE(s.HasChanged());
        // The first save cleared the changed flag, so a second one has nothing to write.
        EXPECT_FALSE(s.Save(true));
    }
    const std::string blob = prefs.GetString("_secured_");
    SecureStorage::Map expected;
    expected.Set("CoreVersion", "1");
    expected.Set("RunCounter", "-7");
    expected.Set("a <b> & \"c\"", "x < y & z");
    // Comparing the whole blob fixes entry order, XML form, compression and encryption at once,
    // not just the values.
    EXPECT_EQ(blob, BlobOf(expected));
    // The default of -1 tells a stored 0 from a missing key: saving records slot 0 as the current
    // one.
    EXPECT_EQ(prefs.GetInt("_secured__LastSlot", -1), 0);

    SecureStorage again = Open();
    EXPECT_EQ(*again.Data(), expected);
    EXPECT_EQ(again.GetInt("RunCounter", 0), -7);
    EXPECT_FALSE(again.HasChanged());
}

TEST_F(SecureStorageTest, WritingTheSameValueStillPersists) {
    SecureStorage s = Open();
    s.SetString("k", "v");
    ASSERT_TRUE(s.Save(true));
    // Setting marks the store as changed without comparing values, so the save below still writes.
    s.SetString("k", "v");
    EXPECT_TRUE(s.Save(true));
}

TEST_F(SecureStorageTest, ReadsIntegersStrictly) {
    SecureStorage s = Open();
    // Spaces around the number and one sign are accepted; other text gives the default, 99. The
    // limits are exact: 2147483648 is one more than an int32_t holds and gives 99, while
    // -2147483648 still fits.
    struct Case {
        const char* text;
        int expected;
    } cases[] = {{"12", 12},
                 {" -5 ", -5},
                 {"+3", 3},
                 {"12a", 99},
                 {"", 99},
                 {"2147483648", 99},
                 {"-2147483648", INT32_MIN},
                 {"1.0", 99},
                 {"--1", 99},
                 {"+-1", 99}};
    for (const auto& c : cases) {
        s.SetString("n", c.text);
        EXPECT_EQ(s.GetInt("n", 99), c.expected) << c.text;
    }
    EXPECT_EQ(s.GetInt("absent", 4), 4);
    EXPECT_EQ(s.GetString("absent", "dflt"), "dflt");
    EXPECT_EQ(s.IncrementCounter("RunCounter", 0), 1);
    EXPECT_EQ(s.IncrementCounter("RunCounter", 0), 2);
    s.SetInt("max", INT32_MAX);
    // The counter wraps instead of stopping: 2147483647 + 1 becomes -2147483648.
    EXPECT_EQ(s.IncrementCounter("max", 0), INT32_MIN);
}

// Each case breaks a different layer: Base64, encryption, compression, XML or the map's structure.
// The outcome must be the same for each: the store opens empty, the old blob is copied to the
// corrupt key, and the log names that key.
TEST_F(SecureStorageTest, AnUndecodableBlobIsKeptAsideAndReported) {
    SecureStorage::Map map;
    map.Set("LevelProgression", "progress");
    const std::string good = BlobOf(map);
    // Well-formed XML that uses the key "a" twice, so the refusal must come from the map reader
    // and not from the XML parser.
    std::string deep =
        "\xEF\xBB\xBF<dictionary><item><key><string>a</string></key><value><string>1</string>"
        "</value></item><item><key><string>a</string></key><value><string>2</string></value>"
        "</item></dictionary>";
    const AesCipher cipher(KEY, IV);
    // Compresses and encrypts any XML correctly, so that the outer layers pass and the fault is
    // met in the XML itself.
    auto sealed = [&](std::string_view xml) {
        Bytes b = ToBytes(xml);
        ZipUtility::ZipStream(b, 2048);
        return SerializationUtility::ToStringBase64(cipher.Encrypt(b));
    };
    // A gzip bomb made by plain zlib: the reader's cap is what stops it.
    std::string bomb;
    {
        // One byte above the cap is the smallest input that must be refused, and repeated
        // characters compress to a small blob.
        const Bytes zeros(ZipUtility::MAX_UNZIPPED_SIZE + 1, '0');
        z_stream z{};
        // The 31 is zlib's 15 window bits plus 16, which asks for a gzip header instead of a zlib
        // one.
        deflateInit2(&z, 1, Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY);
        // deflateBound gives the worst-case size, so a single deflate call with Z_FINISH can
        // complete; the buffer is then cut to the bytes really produced.
        Bytes out(deflateBound(&z, static_cast<uLong>(zeros.size())));
        z.next_in = const_cast<Bytef*>(zeros.data());
        z.avail_in = static_cast<uInt>(zeros.size());
        z.next_out = out.data();
        z.avail_out = static_cast<uInt>(out.size());
        deflate(&z, Z_FINISH);
        out.resize(z.total_out);
        deflateEnd(&z);
        bomb = SerializationUtility::ToStringBase64(cipher.Encrypt(out));
    }
    struct Case {
        const char* name;
        std::string blob;
    } cases[] = {
        {"gzip bomb", bomb},
        {"other key", BlobOf(map, true, true, Bytes(32, 0x01))},
        {"written unencrypted", BlobOf(map, false, true)},
        {"written uncompressed", BlobOf(map, true, false)},
        {"truncated Base64", good.substr(0, good.size() - 3)},
        {"wrong padding", good.substr(0, good.size() - 4) + "A==="},
        {"random bytes", "q83vEjRWeJq83vEjRWeJq83vEjRWeJq8"},
        {"not Base64", "this is not a save"},
        {"duplicate keys", sealed(deep)},
        {"DTD", sealed("<!DOCTYPE dictionary [<!ENTITY e \"x\">]><dictionary />")},
        {"entity", sealed("<dictionary><item><key><string>&e;</string></key><value><string /></value></item>"
                          "</dictionary>")},
        {"not UTF-8", sealed("<dictionary><item><key><string>\xFF</string></key><value><string /></value>"
                             "</item></dictionary>")},
        {"no map", sealed("<SaveDataWrapper />")},
        {"half a map",
         sealed("<dictionary><item><key><string>a</string></key><value><string>1</string></value>"
                "</item><item><key>")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Frees the corrupt key between cases. Otherwise the next blob, being different, would be
        // kept under a numbered key and the check below would look in the wrong place.
        prefs.DeleteAll();
        prefs.SetString("_secured_", c.blob);
        // Takes over the severe log for this pass, so the messages checked below belong to this
        // case alone.
        LogCapture caught;
        SecureStorage s = Open();
        EXPECT_TRUE(s.IsInitialized());
        EXPECT_EQ(s.Data()->Count(), 0u);
        EXPECT_EQ(prefs.GetString("_secured__corrupt"), c.blob);
        EXPECT_TRUE(caught.Has("DeserializeData error: ")) << (caught.lines.empty() ? "" : caught.lines[0]);
        EXPECT_TRUE(caught.Has("'_secured__corrupt'"));
        // Log lines may end up in reports, so the key material must not appear in them.
        for (const auto& line : caught.lines)
            EXPECT_EQ(line.find(Material()), std::string::npos);
        // The fresh store may now be saved; the kept copy stays.
        s.SetString("fresh", "1");
        EXPECT_TRUE(s.Save(true));
        EXPECT_EQ(prefs.GetString("_secured__corrupt"), c.blob);
        EXPECT_FALSE(prefs.HasUnsavedChanges());
    }
}

TEST_F(SecureStorageTest, DistinctUndecodableBlobsAreAllKept) {
    prefs.SetString("_secured_", "AAAA");
    Open();
    // The first Open left the blob under its base key, so this one meets the same text again and
    // finds it already kept.
    Open();  // the same blob again: not copied twice
    EXPECT_FALSE(prefs.HasKey("_secured__corrupt_2"));
    prefs.SetString("_secured_", "BBBB");
    // Differs from the kept copy, so it goes to the next free key, ending in _2, and does not
    // overwrite the first.
    Open();
    EXPECT_EQ(prefs.GetString("_secured__corrupt"), "AAAA");
    EXPECT_EQ(prefs.GetString("_secured__corrupt_2"), "BBBB");
}

TEST_F(SecureStorageTest, KeysAreRequiredAndUnusableKeysNeverGivePlainBlobs) {
    SecureStorage noKeys;
    noKeys.SetPreferences(&prefs);
    // A try block instead of EXPECT_THROW, because the message is checked as well as the type.
    try {
        noKeys.Initialize();
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), SecureStorage::KEYS_REQUIRED_MESSAGE);
    }
    EXPECT_FALSE(noKeys.IsInitialized());
    // Blank key text counts as missing, whereas text that is not Base64 gives a different
    // exception further down.
    SecureStorage blank("  ", MASK);
    blank.SetPreferences(&prefs);
    EXPECT_THROW(blank.Initialize(), std::runtime_error);

    SecureStorage notBase64("***", MASK);
    notBase64.SetPreferences(&prefs);
    EXPECT_THROW(notBase64.Initialize(), Base64FormatError);
    EXPECT_FALSE(notBase64.IsInitialized());

    // Decodes, but the XORed text has no '|': the store opens, keeps the blob aside and refuses to save.
    SecureStorage::Map map;
    map.Set("k", "v");
    const std::string blob = BlobOf(map);
    prefs.SetString("_secured_", blob);
    SecureStorage s = Open(SerializationUtility::ToStringBase64(AsBytes("no bar in here")));
    EXPECT_TRUE(s.IsInitialized());
    // The keystore exists but holds no cipher. Since a null cipher means "do not encrypt" to the
    // serializer, saving has to be refused here, or the entries would be written in readable form.
    EXPECT_EQ(s.Keystore()->Cipher(), nullptr);
    EXPECT_EQ(prefs.GetString("_secured__corrupt"), blob);
    s.SetString("k", "new");
    EXPECT_FALSE(s.Save(true));
    // The refused change stays pending and the earlier blob stays where it was, so neither is
    // lost.
    EXPECT_TRUE(s.HasChanged());
    EXPECT_EQ(prefs.GetString("_secured_"), blob);
    EXPECT_TRUE(log.Has("Save refused"));
}

TEST_F(SecureStorageTest, AnUnencryptedStoreNeedsNoKeys) {
    SecureStorage s("", "");
    // Must be set before Initialize, which asks for keys when encryption is on. No keystore is
    // made at all in this mode, unlike the case of an unusable key.
    s.encrypted = false;
    s.SetPreferences(&prefs);
    s.Initialize();
    s.SetString("k", "v");
    ASSERT_TRUE(s.Save(true));
    SecureStorage::Map map;
    map.Set("k", "v");
    EXPECT_EQ(prefs.GetString("_secured_"), BlobOf(map, false, true));
    EXPECT_EQ(s.Keystore(), nullptr);
}

// With the last slot set to 2, loading reads _secured__2. Saving writes the whole map to _secured_
// and sets the last slot to 0. The next Load therefore reads the base key and finds "slot 2"
// together with the new entry: the old base map was replaced, not merged, and slot 2 itself is
// unchanged.
TEST_F(SecureStorageTest, LoadsTheCurrentSlotAndSavesToTheBaseKey) {
    SecureStorage::Map slot2;
    slot2.Set("from", "slot 2");
    SecureStorage::Map base;
    base.Set("from", "base");
    prefs.SetString("_secured__2", BlobOf(slot2));
    prefs.SetString("_secured_", BlobOf(base));
    prefs.SetInt("_secured__LastSlot", 2);
    SecureStorage s = Open();
    EXPECT_EQ(s.PreferenceKey(), "_secured__2");
    EXPECT_EQ(s.GetString("from", ""), "slot 2");
    s.SetString("saved", "yes");
    ASSERT_TRUE(s.Save(true));
    EXPECT_EQ(prefs.GetInt("_secured__LastSlot", -1), 0);
    s.Load();
    EXPECT_EQ(s.GetString("from", ""), "slot 2");
    EXPECT_EQ(s.GetString("saved", ""), "yes");
    EXPECT_EQ(prefs.GetString("_secured__2"), BlobOf(slot2));
    // A slot that has no blob: the reset must set both the stored number and the key in use back
    // to the base.
    prefs.SetInt("_secured__LastSlot", 3);
    s.ResetToFirstSlot();
    EXPECT_EQ(prefs.GetInt("_secured__LastSlot", -1), 0);
    EXPECT_EQ(s.PreferenceKey(), "_secured_");
}

TEST_F(SecureStorageTest, AFailedFlushFailsTheSaveAndKeepsItPending) {
    SecureStorage s = Open();
    s.SetString("k", "v1");
    ASSERT_TRUE(s.Save(true));
    s.SetString("k", "v2");
    // Affects one save only, so the retry below succeeds without a new write to the store.
    prefs.SetFailNextSave(true);
    EXPECT_FALSE(s.Save(true));
    EXPECT_TRUE(s.HasChanged());
    EXPECT_TRUE(log.Has("could not be written"));
    EXPECT_TRUE(s.Save(true));
    EXPECT_FALSE(s.HasChanged());
    // A newly opened store shows that the retry saved "v2" and not the older value.
    EXPECT_EQ(Open().GetString("k", ""), "v2");
}

TEST_F(SecureStorageTest, AnEncodingErrorLeavesTheStoredBlobAlone) {
    SecureStorage s = Open();
    s.SetString("k", "good");
    ASSERT_TRUE(s.Save(true));
    const std::string before = prefs.GetString("_secured_");
    // XML 1.0 does not allow the character U+0001, so encoding fails before the stored blob is
    // touched.
    s.SetString("bad", std::string("\x01 control"));
    EXPECT_FALSE(s.Save(true));
    EXPECT_EQ(prefs.GetString("_secured_"), before);
    EXPECT_TRUE(log.Has("Save skipped due to previous error"));
    EXPECT_TRUE(log.Has("Error on Serialization: "));
    // The message may arrive through either log channel, so both are searched.
    EXPECT_TRUE(log.Has("[SDIC] Write Exception") || log.PlatformHas("[SDIC] Write Exception"));
    EXPECT_TRUE(s.HasChanged());

    // Replaces the bad entry with one that is valid text but a byte longer than the reader's cap.
    // It is refused when saving, since a blob like that could not be loaded again.
    s.SetString("bad", std::string(ZipUtility::MAX_UNZIPPED_SIZE + 1, 'h'));  // too large to read back
    EXPECT_FALSE(s.Save(true));
    EXPECT_EQ(prefs.GetString("_secured_"), before);
}

TEST_F(SecureStorageTest, ClearSaveEmptiesAnOpenStore) {
    SecureStorage s = Open();
    s.SetString("k", "v");
    ASSERT_TRUE(s.Save(true));
    // Not yet saved when the store is cleared, so this shows that pending entries are dropped as
    // well. The save at the end then has nothing to write.
    s.SetString("pending", "x");
    s.ClearSave();
    EXPECT_FALSE(prefs.HasKey("_secured_"));
    EXPECT_TRUE(s.IsInitialized());
    EXPECT_EQ(s.Data()->Count(), 0u);
    EXPECT_FALSE(s.Save(true));
}

TEST_F(SecureStorageTest, ShutdownSavesWhenAskedAndCloses) {
    SecureStorage s = Open();
    s.SetString("k", "v");
    // Saves the pending entry first and then closes; from here on, reading or writing throws
    // std::logic_error instead of working on a closed store.
    s.OnShutdown();
    EXPECT_FALSE(s.IsInitialized());
    EXPECT_TRUE(prefs.HasKey("_secured_"));
    EXPECT_THROW(s.GetString("k", ""), std::logic_error);
    EXPECT_THROW(s.SetString("k", "v"), std::logic_error);

    prefs.DeleteAll();
    SecureStorage quiet = Open();
    // Turns off just the save at shutdown, so the pending entry is lost on purpose.
    quiet.saveOnQuit = false;
    quiet.SetString("k", "v");
    quiet.OnShutdown();
    EXPECT_FALSE(prefs.HasKey("_secured_"));
}

TEST_F(SecureStorageTest, ObjectsAreStoredAsTheirBase64AndAFailedEncodingKeepsTheOldValue) {
    SecureStorage s = Open();
    const SaveDataWrapper envelope("{\"level\":3}", 1);
    ASSERT_TRUE(s.SetObject("LevelProgression", envelope));
    // The object becomes one ordinary string entry: the Base64 of its XML, byte order mark
    // included.
    EXPECT_EQ(s.GetString("LevelProgression", ""),
              SerializationUtility::ToStringBase64(AsBytes("\xEF\xBB\xBF<SaveDataWrapper><data>{\"level\":3}<"
                                                           "/data><version>1</version></SaveDataWrapper>")));
    EXPECT_EQ(s.GetObject<SaveDataWrapper>("LevelProgression"), envelope);

    // The control character cannot be written as XML. Encoding is finished before the entry is
    // replaced, so the earlier envelope can still be read.
    EXPECT_FALSE(s.SetObject("LevelProgression", SaveDataWrapper(std::string("\x02"), 1)));
    EXPECT_EQ(s.GetObject<SaveDataWrapper>("LevelProgression"), envelope);

    s.SetString("garbage", "not an envelope");
    // An entry that cannot be decoded gives an empty optional, or the caller's default in the
    // overload below; neither throws.
    EXPECT_FALSE(s.GetObject<SaveDataWrapper>("garbage"));
    EXPECT_EQ(s.GetObject("garbage", SaveDataWrapper("d", 9)), SaveDataWrapper("d", 9));
    SaveDataWrapper out;
    s.GetObject("absent", out, SaveDataWrapper("x", 2));
    EXPECT_EQ(out, SaveDataWrapper("x", 2));
}

}  // namespace
