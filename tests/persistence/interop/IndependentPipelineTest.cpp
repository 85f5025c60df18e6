// The blob against the standard command-line tools: what we write, base64 + openssl + gzip read back, and
// what they write, we read. The tools run with fixed argument lists (no shell).
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "src/persistence/SecureStorage.h"

// Handed to posix_spawnp so that the tools run with the environment of the test process.
extern char** environ;

namespace fs = std::filesystem;

namespace {

// Goes both into MakeKeyMaterial and into the SecureStorage that receives its result; the two uses
// must agree.
constexpr const char* MASK = "Projectile";

// Writes two lower-case digits per byte, high half first, as the openssl options for key and IV
// expect: 0xA7 becomes a7.
std::string Hex(const Bytes& b) {
    static const char* digits = "0123456789abcdef";
    std::string s;
    for (uint8_t v : b) {
        s.push_back(digits[v >> 4]);
        s.push_back(digits[v & 15]);
    }
    return s;
}

// Runs argv[0] found on PATH with stdin and stdout redirected to files (when given); the exit status.
int RunTool(const std::vector<std::string>& argv, const fs::path& in, const fs::path& out) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!in.empty()) posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
    // Truncating matters because the second test reuses its file names in each round; a shorter
    // result would otherwise keep the tail of the longer one before it.
    if (!out.empty())
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // posix_spawnp wants pointers to writable characters, so the strings are copied; the copy must
    // live until the call returns, as args only points into it.
    std::vector<std::string> copy = argv;
    std::vector<char*> args;
    for (auto& a : copy)
        args.push_back(a.data());
    // The argument array has no length of its own and is ended by a null pointer.
    args.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns the error number directly instead of setting errno.
    if (rc != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    // A tool ended by a signal gives -1, which no real exit status from 0 to 255 can be confused
    // with.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A file that cannot be opened gives an empty result, which the comparisons in the tests then
// report.
Bytes Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void Write(const fs::path& p, std::string_view bytes) {
    // The temporary stream is closed at the end of the statement, so the file is complete before a
    // tool opens it.
    std::ofstream(p, std::ios::binary) << bytes;
}

// Gives each test a scratch folder for the files passed between the tools, and one IV shared by
// the store and the openssl command line.
class IndependentPipeline : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("ps_interop_" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path F(const char* name) const { return dir / name; }

    fs::path dir;
    const Bytes iv = Bytes{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
};

TEST_F(IndependentPipeline, OurBlobDecodesWithBase64OpensslAndGzip) {
    // 32 bytes, to match the aes-256-cbc named on the command line below.
    const Bytes key(32, 0xA7);
    engine::PlayerPreferences prefs;
    SecureStorage store(AESEncryption::MakeKeyMaterial(key, iv, MASK), MASK);
    store.SetPreferences(&prefs);
    store.Initialize();
    store.SetString("CoreVersion", "1");
    store.SetString("Upgrade", "77u/PFNhdmVEYXRhV3JhcHBlcj4=");
    store.SetString("<&>", "a & b");
    ASSERT_TRUE(store.Save(true));
    // Save puts the finished Base64 text into the preferences under this name, which is where the
    // outside tools pick it up.
    Write(F("blob.txt"), prefs.GetString("_secured_"));

    ASSERT_EQ(RunTool({"base64", "-d", F("blob.txt").string()}, {}, F("enc.bin")), 0);
    // With -K and -iv openssl uses the raw key and expects no salt header, so the blob has to be
    // bare ciphertext with standard padding.
    ASSERT_EQ(RunTool({"openssl", "enc", "-d", "-aes-256-cbc", "-K", Hex(key), "-iv", Hex(iv), "-in",
                       F("enc.bin").string(), "-out", F("gz.bin").string()},
                      {}, {}),
              0);
    // gzip checks the CRC and the length in the trailer, so a zero status vouches for those as
    // well as for the data.
    ASSERT_EQ(RunTool({"gzip", "-d", "-c"}, F("gz.bin"), F("xml.bin")), 0);
    const Bytes xml = Read(F("xml.bin"));
    EXPECT_EQ(
        AsText(xml),
        "\xEF\xBB\xBF<dictionary><item><key><string>CoreVersion</string></key><value><string>1</string></"
        "value>"
        "</item><item><key><string>Upgrade</string></key><value><string>77u/PFNhdmVEYXRhV3JhcHBlcj4=</string>"
        "</value></item><item><key><string>&lt;&amp;&gt;</string></key><value><string>a &amp; b</string>"
        "</value></item></dictionary>");

    // The header comment is the Base64 of the MD5 of the XML bytes, as the tools compute it.
    ASSERT_EQ(
        RunTool({"openssl", "dgst", "-md5", "-binary", "-out", F("md5.bin").string(), F("xml.bin").string()},
                {}, {}),
        0);
    // Without -w0 the tool would end its output with a line break and the comparison below would
    // fail.
    ASSERT_EQ(RunTool({"base64", "-w0", F("md5.bin").string()}, {}, F("md5.txt")), 0);
    const Bytes gz = Read(F("gz.bin"));
    // Guards the reads that follow: 10 header bytes, 24 characters of comment with their zero byte
    // and the 8-byte trailer already make 43.
    ASSERT_GT(gz.size(), 40u);
    ASSERT_EQ(gz[3], 0x10);  // FCOMMENT only: the comment starts right after the fixed header
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(gz.data() + 10)),
              std::string(AsText(Read(F("md5.txt")))));
}

TEST_F(IndependentPipeline, TheirBlobDecodesInOurStore) {
    struct Case {
        const char* cipherName;
        Bytes key;
        std::string xml;
    } cases[] = {
        {"-aes-256-cbc", Bytes(32, 0x42),
         "\xEF\xBB\xBF<dictionary><item><key><string>CoreVersion</string></key><value><string>1</string></"
         "value>"
         "</item><item><key><string>Name</string></key><value><string>pilot &amp; co</string></value></item>"
         "</dictionary>"},
        // Without the byte order mark and with a 128-bit key.
        {"-aes-128-cbc", Bytes(16, 0x24),
         "<dictionary><item><key><string>CoreVersion</string></key><value><string>1</string></value></item>"
         "<item><key><string>Name</string></key><value><string>pilot &amp; co</string></value></item>"
         "</dictionary>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cipherName);
        Write(F("xml.bin"), c.xml);
        // With -n gzip stores neither name nor time, and it writes no comment, so the store has to
        // read a stream without the MD5.
        ASSERT_EQ(RunTool({"gzip", "-9", "-n", "-c"}, F("xml.bin"), F("gz.bin")), 0);
        ASSERT_EQ(RunTool({"openssl", "enc", c.cipherName, "-K", Hex(c.key), "-iv", Hex(iv), "-in",
                           F("gz.bin").string(), "-out", F("enc.bin").string()},
                          {}, {}),
                  0);
        ASSERT_EQ(RunTool({"base64", "-w0", F("enc.bin").string()}, {}, F("blob.txt")), 0);

        engine::PlayerPreferences prefs;
        // The blob has to be in the preferences before the store is attached and initialized, as
        // it would be at a normal start.
        prefs.SetString("_secured_", std::string(AsText(Read(F("blob.txt")))));
        SecureStorage store(AESEncryption::MakeKeyMaterial(c.key, iv, MASK), MASK);
        store.SetPreferences(&prefs);
        store.Initialize();
        EXPECT_EQ(store.GetString("CoreVersion", ""), "1");
        EXPECT_EQ(store.GetString("Name", ""), "pilot & co");
        // This key would hold a blob that failed to decode, so its absence shows that the text was
        // accepted and not merely replaced.
        EXPECT_FALSE(prefs.HasKey("_secured__corrupt"));
    }
}

}  // namespace
