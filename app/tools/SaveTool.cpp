/*
 * Turns save blobs into XML maps and back, makes new key pairs, and puts a set-aside save back as
 * the live one in a preference store. RunSaveTool parses the arguments into an Options, hands it
 * to one command function, and turns the exceptions thrown below it into messages and exit codes.
 * The commands that touch a save get their cipher from LoadKeys, where an empty optional means no
 * encryption. Decode and Encode work on the given streams, while Recover works on the store and
 * uses the output stream only for its report.
 */
#include "app/tools/SaveTool.h"

#include <openssl/crypto.h>
#include <openssl/rand.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>

#include "engine/platform/PlayerPreferences.h"
#include "src/persistence/SecureStorage.h"

namespace {

// The limit is 67,108,864 bytes. ReadAll tests it after each chunk is appended, so the text can
// pass it by at most one 64 KiB buffer before the read is given up.
constexpr size_t MAX_INPUT_SIZE = 64u << 20;
constexpr int EXIT_DATA = 1;
constexpr int EXIT_USAGE = 2;
constexpr size_t KEY2_LENGTH = 10;

const char* USAGE =
    "usage: planet-siege-save decode|encode [key options] [--uncompressed] [--unencrypted]\n"
    "       planet-siege-save keygen [--key-size 16|24|32]\n"
    "       planet-siege-save recover --store FILE [key options] [--new-key1 K1 --new-key2 K2]\n"
    "\n"
    "  decode   reads a save blob on standard input, writes its XML map (UTF-8, no BOM)\n"
    "  encode   reads an XML map on standard input, writes the save blob\n"
    "  keygen   prints a new key1 and key2, one per line\n"
    "  recover  puts the save that the game set aside (it did not decode, e.g. after a key change) back\n"
    "           as the live save of the preference store FILE: it must decode with the key options\n"
    "           (the old keys); with --new-key1/--new-key2 (or --new-key1-file/--new-key2-file) it is\n"
    "           written with those keys, else as it was. The live save it replaces is kept aside.\n"
    "\n"
    "key options (the first one given wins, in this order):\n"
    "  --key1 K1 --key2 K2             the keys themselves\n"
    "  --key1-file F1 --key2-file F2   files holding them\n"
    "  PS_SAVE_KEY1, PS_SAVE_KEY2      environment variables holding them\n";

// Derives from std::runtime_error, so its handler in RunSaveTool has to stand before the one for
// std::exception; otherwise the usage text and the usage exit code would be lost.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Keys that are missing or unusable: a usage error, reported without the usage text.
class KeyError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// In the arrays index 0 belongs to key1 and index 1 to key2. An unset optional means the option
// was not given, which differs from one given with an empty value.
struct Options {
    std::string command;
    std::optional<std::string> key[2];
    std::optional<std::string> keyFile[2];
    std::optional<std::string> newKey[2];
    std::optional<std::string> newKeyFile[2];
    std::string store;
    bool compressed = true;
    bool encrypted = true;
    size_t keySize = 32;
};

// Text of nothing but whitespace gives an empty string. Inner whitespace stays: " a b\n" becomes
// "a b".
std::string Trim(std::string text) {
    const size_t b = text.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    return text.substr(b, text.find_last_not_of(" \t\r\n") - b + 1);
}

// The command must come first. An option that belongs to another command falls through to the
// unknown-option error, so --store is refused with decode.
Options Parse(const std::vector<std::string>& args) {
    if (args.empty()) throw UsageError("no command given");
    Options o;
    o.command = args[0];
    if (o.command != "decode" && o.command != "encode" && o.command != "keygen" && o.command != "recover") {
        throw UsageError("unknown command '" + o.command + "'");
    }
    for (size_t i = 1; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;
        // Only the first '=' splits, so Base64 padding survives: "--key1=QUI=" gives the name
        // "--key1" and the value "QUI=".
        if (const size_t eq = name.find('='); name.starts_with("--") && eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        // Taking the value from the next argument advances the loop's index, so a branch must call
        // this no more than once.
        auto value = [&]() -> std::string {
            if (inlineValue) return *inlineValue;
            if (i + 1 >= args.size()) throw UsageError("option " + name + " needs a value");
            return args[++i];
        };
        if (name == "--key1" || name == "--key2") {
            // The comparison serves as the array index: false is 0 for key1, true is 1 for key2. A
            // repeated option overwrites the earlier value.
            o.key[name == "--key2"] = value();
        } else if (name == "--key1-file" || name == "--key2-file") {
            o.keyFile[name == "--key2-file"] = value();
        } else if ((name == "--new-key1" || name == "--new-key2") && o.command == "recover") {
            o.newKey[name == "--new-key2"] = value();
        } else if ((name == "--new-key1-file" || name == "--new-key2-file") && o.command == "recover") {
            o.newKeyFile[name == "--new-key2-file"] = value();
        } else if (name == "--store" && o.command == "recover") {
            o.store = value();
            if (o.store.empty()) throw UsageError("--store needs a file");
        } else if (name == "--uncompressed") {
            o.compressed = false;
        } else if (name == "--unencrypted") {
            o.encrypted = false;
        } else if (name == "--key-size" && o.command == "keygen") {
            const std::string v = value();
            // The texts are compared before the conversion, so std::stoul sees only these three
            // and cannot throw.
            if (v != "16" && v != "24" && v != "32") throw UsageError("--key-size must be 16, 24 or 32");
            o.keySize = std::stoul(v);
        } else {
            throw UsageError("unknown option '" + name + "'");
        }
    }
    if (o.command == "recover" && o.store.empty()) throw UsageError("recover needs --store FILE");
    return o;
}

std::string ReadAll(std::istream& in, const char* what) {
    std::string text;
    char buf[1 << 16];
    // The last, short read sets the stream's fail state but still delivers bytes, hence the gcount
    // test. With 70,000 bytes the first read gives 65,536, the second fails with 4,464 that are
    // still appended, and the third gives 0 and ends the loop.
    while (in.read(buf, sizeof buf) || in.gcount() > 0) {
        text.append(buf, static_cast<size_t>(in.gcount()));
        if (text.size() > MAX_INPUT_SIZE)
            throw std::runtime_error(std::string(what) + " is larger than 64 MiB");
    }
    return text;
}

// Each key is looked up on its own, so key1 may come from an option and key2 from the environment.
// A file's text is trimmed because editors tend to end it with a newline; option and environment
// values are used as they stand, and an empty variable counts as missing.
std::string KeyText(const Options& o, int which) {
    const std::string label = "key" + std::to_string(which + 1);
    if (o.key[which]) return *o.key[which];
    if (o.keyFile[which]) {
        std::ifstream f(*o.keyFile[which], std::ios::binary);
        if (!f) throw KeyError("cannot read the " + label + " file '" + *o.keyFile[which] + "'");
        return Trim(ReadAll(f, "the key file"));
    }
    const char* env = std::getenv(which == 0 ? "PS_SAVE_KEY1" : "PS_SAVE_KEY2");
    if (env && *env) return env;
    throw KeyError(label + " is missing (give --" + label + ", --" + label + "-file or PS_SAVE_KEY" +
                   std::to_string(which + 1) + ")");
}

// The cipher of the keys, or none for an unencrypted store. Key texts never reach a message.
std::optional<AESEncryption> LoadKeys(const Options& o) {
    // Returns before any key is looked up, so unencrypted data needs no keys at all.
    if (!o.encrypted) return std::nullopt;
    std::string key1 = KeyText(o, 0);
    std::string key2 = KeyText(o, 1);
    AESEncryption store;
    bool loaded = false;
    try {
        // A false result and a Base64 format error both end in the one KeyError below.
        loaded = store.LoadData(key1, key2);
    } catch (const Base64FormatError&) {
        loaded = false;
    }
    // The local copies are wiped before the result is tested, so the throw below does not skip it.
    // OPENSSL_cleanse is used because a compiler may drop a plain memset on memory that is not
    // read again.
    OPENSSL_cleanse(key1.data(), key1.size());
    OPENSSL_cleanse(key2.data(), key2.size());
    if (!loaded) {
        throw KeyError("the keys are not usable: key1 must be the Base64 of \"key|iv\" masked with key2");
    }
    return store;
}

int Decode(const Options& o, std::istream& in, std::ostream& out, std::ostream& err) {
    // Keys come before the input, so a key mistake is reported without waiting on standard input.
    const auto keys = LoadKeys(o);
    // Encode ends its blob with a newline; trimming lets its output be fed straight back in.
    const std::string blob = Trim(ReadAll(in, "the input"));
    if (blob.empty()) {
        err << "planet-siege-save: decode failed: the input is empty\n";
        return EXIT_DATA;
    }
    std::string reason;
    auto map = SecureStorage::DeserializeData(blob, o.compressed, keys ? keys->Cipher() : nullptr, &reason);
    if (!map) {
        err << "planet-siege-save: decode failed: " << reason << "\n";
        return EXIT_DATA;
    }
    XmlWriterSettings settings = XmlUtility::XML_SETTINGS_COMPACT;
    settings.writeByteOrderMark = false;
    Bytes xml;
    XmlUtility::ObjectToXMLStream(*map, xml, settings);
    out.write(reinterpret_cast<const char*>(xml.data()), static_cast<std::streamsize>(xml.size()));
    return out ? 0 : EXIT_DATA;
}

// The input is parsed into a map and written out anew rather than encoded as it came, so text that
// does not parse never becomes a blob.
int Encode(const Options& o, std::istream& in, std::ostream& out, std::ostream& err) {
    const auto keys = LoadKeys(o);
    const std::string xml = ReadAll(in, "the input");
    std::string reason;
    auto map = SerializationUtility::TryDeserializeFromByteArray<SecureStorage::Map>(AsBytes(xml), false,
                                                                                     nullptr, &reason);
    if (!map) {
        err << "planet-siege-save: encode failed: the input is not an XML map: " << reason << "\n";
        return EXIT_DATA;
    }
    Bytes encoded;
    try {
        XmlUtility::ObjectToXMLStream(*map, encoded);
        SerializationUtility::FinishEncoding(encoded, o.compressed, keys ? keys->Cipher() : nullptr);
    } catch (const std::exception& e) {
        err << "planet-siege-save: encode failed: " << e.what() << "\n";
        return EXIT_DATA;
    }
    out << SerializationUtility::ToStringBase64(encoded) << "\n";
    return out ? 0 : EXIT_DATA;
}

Bytes RandomBytes(size_t n) {
    Bytes b(n);
    // RAND_bytes returns 1 only on success; without the test a failure could pass the zero-filled
    // buffer on as key material.
    if (RAND_bytes(b.data(), static_cast<int>(n)) != 1)
        throw std::runtime_error("the random generator failed");
    return b;
}

int Keygen(const Options& o, std::ostream& out) {
    static const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    std::string key2;
    while (key2.size() < KEY2_LENGTH) {
        // Rejection sampling keeps every letter equally likely.
        for (uint8_t v : RandomBytes(KEY2_LENGTH)) {
            // With 52 letters, 256 % 52 is 48, so bytes from 208 up are dropped and the 208 left
            // cover each letter four times; 207 gives index 51, 'z'. Drops can leave a batch
            // short, so the outer loop draws another, and the size test stops that one at the full
            // length.
            if (v < 256 - 256 % letters.size() && key2.size() < KEY2_LENGTH)
                key2.push_back(letters[v % letters.size()]);
        }
    }
    Bytes key = RandomBytes(o.keySize);
    Bytes iv = RandomBytes(AesCipher::BLOCK_SIZE);
    const std::string key1 = AESEncryption::MakeKeyMaterial(key, iv, key2);
    OPENSSL_cleanse(key.data(), key.size());
    OPENSSL_cleanse(iv.data(), iv.size());
    out << key1 << "\n" << key2 << "\n";
    return out ? 0 : EXIT_DATA;
}

// The keys given with --new-key*, or none (the blob is put back as it is).
std::optional<AESEncryption> LoadNewKeys(const Options& o) {
    if (!o.newKey[0] && !o.newKey[1] && !o.newKeyFile[0] && !o.newKeyFile[1]) return std::nullopt;
    // The new keys are moved into the places of the ordinary ones, so LoadKeys can read and check
    // them in the same way.
    Options keys;
    keys.encrypted = o.encrypted;
    for (int i = 0; i < 2; ++i) {
        keys.key[i] = o.newKey[i];
        keys.keyFile[i] = o.newKeyFile[i];
        // Checked here because KeyText would otherwise fall back to PS_SAVE_KEY1 or PS_SAVE_KEY2
        // and quietly mix one of the old keys into the new pair.
        if (!keys.key[i] && !keys.keyFile[i])
            throw KeyError("new-key" + std::to_string(i + 1) + " is missing (give both new keys)");
    }
    return LoadKeys(keys);
}

// Both key sets are loaded and the set-aside save is decoded before the first write to the
// preferences, so a wrong key or a damaged save ends the run with the store's entries as they
// were.
int Recover(const Options& o, std::ostream& out, std::ostream& err) {
    const std::string live = "_secured_";
    const std::string setAside = live + std::string(SecureStorage::CORRUPT_SUFFIX);
    const std::string replaced = live + "_replaced";
    const auto oldKeys = LoadKeys(o);
    const auto newKeys = LoadNewKeys(o);
    std::error_code ec;
    // The overload with an error code yields false instead of throwing, so a path that cannot be
    // examined gets the same message as a missing one.
    if (!std::filesystem::is_regular_file(o.store, ec)) {
        err << "planet-siege-save: recover failed: no preference store at '" << o.store << "'\n";
        return EXIT_DATA;
    }
    engine::PlayerPreferences prefs(o.store);
    if (!prefs.IsOpen()) {
        err << "planet-siege-save: recover failed: '" << o.store << "' could not be opened\n";
        return EXIT_DATA;
    }
    const std::string blob = prefs.GetString(setAside, "");
    if (blob.empty()) {
        err << "planet-siege-save: recover failed: the store holds no set-aside save (" << setAside << ")\n";
        return EXIT_DATA;
    }
    std::string reason;
    // Decoding happens even when no new keys are given: it proves that the old keys fit, and the
    // map supplies the entry count for the report.
    auto map =
        SecureStorage::DeserializeData(blob, o.compressed, oldKeys ? oldKeys->Cipher() : nullptr, &reason);
    if (!map) {
        err << "planet-siege-save: recover failed: the set-aside save does not decode with these keys: "
            << reason << "; nothing was changed\n";
        return EXIT_DATA;
    }
    // Without new keys the blob goes back character for character; the decoded map is written out
    // again only to change keys.
    std::string restored = blob;
    if (newKeys) {
        Bytes encoded;
        XmlUtility::ObjectToXMLStream(*map, encoded);
        SerializationUtility::FinishEncoding(encoded, o.compressed, newKeys->Cipher());
        restored = SerializationUtility::ToStringBase64(encoded);
    }
    // Nothing is lost: the live save made since the key change is kept aside in its turn.
    const std::string current = prefs.GetString(live, "");
    // With no live save there is nothing to keep, and the final message then leaves out the
    // replaced one.
    if (!current.empty()) prefs.SetString(replaced, current);
    prefs.SetString(live, restored);
    prefs.SetInt(live + std::string(SecureStorage::SLOT_KEY), 0);
    // Once this is saved, a second run finds no set-aside save and stops with an error instead of
    // replacing the live save again.
    prefs.DeleteKey(setAside);
    if (!prefs.Save()) {
        err << "planet-siege-save: recover failed: '" << o.store
            << "' could not be written; nothing was changed\n";
        return EXIT_DATA;
    }
    out << "recovered " << map->Count() << " entries as the live save"
        << (current.empty() ? "" : "; the replaced one is kept as " + replaced) << "\n";
    return 0;
}

}  // namespace

int RunSaveTool(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                std::ostream& err) {
    // Help is answered before Parse, which would reject these words as unknown commands.
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h" || args[0] == "help")) {
        out << USAGE;
        return 0;
    }
    try {
        const Options o = Parse(args);
        int rc = 0;
        if (o.command == "decode")
            rc = Decode(o, in, out, err);
        else if (o.command == "encode")
            rc = Encode(o, in, out, err);
        else if (o.command == "recover")
            rc = Recover(o, out, err);
        else
            rc = Keygen(o, out);
        // Output still in the stream's buffer has not reached its file: a full disk shows only now.
        out.flush();
        if (!out) {
            err << "planet-siege-save: the output could not be written\n";
            return EXIT_DATA;
        }
        return rc;
    } catch (const UsageError& e) {
        err << "planet-siege-save: " << e.what() << "\n\n" << USAGE;
        return EXIT_USAGE;
    } catch (const KeyError& e) {
        err << "planet-siege-save: " << e.what() << "\n";
        return EXIT_USAGE;
    } catch (const std::exception& e) {
        err << "planet-siege-save: " << e.what() << "\n";
        return EXIT_DATA;
    }
}
