/*
 * Supplies the layers beneath the XML step of the save encoding, plus Base64 text, MD5 digests and
 * whole-file access. The templates in the header build the XML, pass it to FinishEncoding, and on
 * the way back call DecodeBytes before parsing. Failures travel as exceptions: the templates turn
 * those from encoding and decoding into false or an empty optional, while file errors pass through
 * to the caller.
 */
#include "src/persistence/SerializationUtility.h"

#include <openssl/evp.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <system_error>

#include "engine/platform/Application.h"
#include "src/persistence/Base64.h"
#include "src/persistence/SaveLog.h"

namespace fs = std::filesystem;

std::string SerializationUtility::ToStringBase64(ByteView buffer) {
    return Base64::Encode(buffer);
}

Bytes SerializationUtility::FromStringBase64(std::string_view data) {
    auto bytes = Base64::Decode(data);
    if (!bytes) throw Base64FormatError("The input is not a valid Base-64 string");
    return std::move(*bytes);
}

std::optional<Bytes> SerializationUtility::TryFromStringBase64(std::string_view data) {
    return Base64::Decode(data);
}

Bytes SerializationUtility::GetMD5(ByteView data) {
    // The buffer starts at the largest size any digest can have and is cut to the reported size
    // afterwards; for MD5 that leaves 16 bytes, which make 24 Base64 characters.
    Bytes digest(EVP_MAX_MD_SIZE);
    unsigned int size = 0;
    if (EVP_Digest(data.data(), data.size(), digest.data(), &size, EVP_md5(), nullptr) != 1) {
        throw SaveFormatError("MD5: digest failed");
    }
    digest.resize(size);
    return digest;
}

std::string SerializationUtility::GetMD5asBase64(ByteView buffer) {
    return ToStringBase64(GetMD5(buffer));
}

void SerializationUtility::FinishEncoding(Bytes& xml, bool compress, const AesCipher* encrypt) {
    // Compression has to come first, because encrypted bytes hardly shrink. DecodeBytes undoes the
    // layers in the opposite order, so the two must change together.
    ZipUtility::HandleCompression(compress, xml);
    AESEncryption::EncryptStream(xml, encrypt);
}

Bytes SerializationUtility::DecodeBytes(ByteView data, bool compressed, const AesCipher* encryption) {
    const Bytes plain = AESEncryption::Decrypt(data, encryption);
    Bytes out;
    ZipUtility::HandleDecompression(compressed, plain, out);
    return out;
}

void SerializationUtility::LogSerializationError(const std::exception& e) {
    SaveLog::Error(LOG_CATEGORY, std::string("Error on Serialization: ") + e.what());
    SaveLog::Exception(LOG_CATEGORY, e);
}

Bytes SerializationUtility::ReadFile(const fs::path& filename) {
    std::ifstream in(filename, std::ios::binary);
    if (!in) {
        // A failed stream open need not set errno, so a zero falls back to ENOENT and the
        // exception still carries an error.
        throw fs::filesystem_error("cannot open file for reading", filename,
                                   std::error_code(errno ? errno : ENOENT, std::generic_category()));
    }
    Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        throw fs::filesystem_error("cannot read file", filename, std::make_error_code(std::errc::io_error));
    return bytes;
}

void SerializationUtility::WriteFileReplacing(const fs::path& filename, ByteView bytes) {
    // The suffix is added to the full name ("a.xml" becomes "a.xml.tmp"), which keeps both files
    // in one directory, so the rename need not cross file systems.
    fs::path temp = filename;
    temp += ".tmp";
    {
        std::FILE* f = std::fopen(temp.c_str(), "wb");
        if (!f) {
            throw fs::filesystem_error("cannot create file", temp,
                                       std::error_code(errno, std::generic_category()));
        }
        // An empty view may hold a null pointer, so fwrite is skipped; 0 written then equals the
        // size of 0 and an empty file is valid.
        const size_t written = bytes.empty() ? 0 : std::fwrite(bytes.data(), 1, bytes.size(), f);
        const bool flushed = std::fflush(f) == 0;
        // Saved before fclose and remove, which can overwrite errno.
        const int err = errno;
        const bool closed = std::fclose(f) == 0;
        if (written != bytes.size() || !flushed || !closed) {
            std::error_code ignored;
            fs::remove(temp, ignored);
            throw fs::filesystem_error("cannot write file", temp,
                                       std::error_code(err ? err : EIO, std::generic_category()));
        }
    }
    // Reached only after a complete write and a successful close. A failing rename throws, so the
    // engine is told about new data only once the file is in place.
    fs::rename(temp, filename);
    engine::Application::PersistentDataWritten();
}
