#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "src/persistence/AESEncryption.h"
#include "src/persistence/Bytes.h"
#include "src/persistence/SaveErrors.h"
#include "src/persistence/XmlUtility.h"
#include "src/persistence/ZipUtility.h"

// The object encoding shared by the save store, its handlers and the save-slot files:
//   encoded = [AES-CBC-PKCS#7] ( [gzip] ( BOM + XML document of the object ) )
// and its Base64 text. Decoding accepts the XML with or without the byte order mark.
class SerializationUtility {
public:
    static constexpr std::string_view LOG_CATEGORY = "Serialization";

    // Appends the encoded bytes of obj to save. On an error it logs it (category "Serialization") and
    // appends nothing; the result tells which happened.
    template <XmlSerializable T>
    static bool SerializeIntoMem(const T& obj, Bytes& save, bool compress, const AesCipher* encrypt) {
        try {
            Bytes m;
            XmlUtility::ObjectToXMLStream(obj, m);
            FinishEncoding(m, compress, encrypt);
            save.insert(save.end(), m.begin(), m.end());
            return true;
        } catch (const std::exception& e) {
            LogSerializationError(e);
            return false;
        }
    }

    // The encoded bytes; empty when encoding failed.
    template <XmlSerializable T>
    static Bytes SerializeToByteArray(const T& obj, bool compress, const AesCipher* encryption) {
        Bytes out;
        SerializeIntoMem(obj, out, compress, encryption);
        return out;
    }

    // Base64 of the encoded bytes; empty when encoding failed.
    template <XmlSerializable T>
    static std::string SerializeToBase64(const T& obj, bool compress, const AesCipher* encryption) {
        return ToStringBase64(SerializeToByteArray(obj, compress, encryption));
    }

    // Encodes, then replaces the file with the bytes (written beside it and renamed over it, so a failed
    // write leaves the old file whole). False, with the file untouched, when encoding failed; file errors
    // throw std::filesystem::filesystem_error.
    template <XmlSerializable T>
    static bool SerializeToFile(const T& obj, const std::filesystem::path& filename, bool compress,
                                const AesCipher* encryption) {
        Bytes bytes;
        if (!SerializeIntoMem(obj, bytes, compress, encryption)) return false;
        WriteFileReplacing(filename, bytes);
        return true;
    }

    // The decoded object, or none; error (when given) receives the reason. Nothing is logged here.
    template <XmlSerializable T>
    static std::optional<T> TryDeserializeFromByteArray(ByteView serializedData, bool compressed,
                                                        const AesCipher* encryption,
                                                        std::string* error = nullptr) {
        try {
            const Bytes xml = DecodeBytes(serializedData, compressed, encryption);
            T value{};
            if (!XmlUtility::DeserializeXML(value, xml)) {
                throw SaveFormatError("XML: no <" + std::string(XmlSerializer::RootName<T>()) + "> element");
            }
            return value;
        } catch (const std::exception& e) {
            if (error) *error = e.what();
            return std::nullopt;
        }
    }

    template <XmlSerializable T>
    static T DeserializeFromByteArray(ByteView serializedData, T defaultValue, bool compressed,
                                      const AesCipher* encryption) {
        auto value = TryDeserializeFromByteArray<T>(serializedData, compressed, encryption);
        return value ? std::move(*value) : std::move(defaultValue);
    }

    // None for empty text and text that is not Base64; otherwise the decoding of its bytes.
    template <XmlSerializable T>
    static std::optional<T> TryDeserializeFromBase64(std::string_view data, bool compressed, bool encrypted,
                                                     const AesCipher* encryption,
                                                     std::string* error = nullptr) {
        (void)encrypted;
        if (data.empty()) {
            if (error) *error = "no data";
            return std::nullopt;
        }
        auto bytes = TryFromStringBase64(data);
        if (!bytes) {
            if (error) *error = "the text is not valid Base64";
            return std::nullopt;
        }
        return TryDeserializeFromByteArray<T>(*bytes, compressed, encryption, error);
    }

    template <XmlSerializable T>
    static T DeserializeFromBase64(std::string_view data, T defaultValue, bool compressed,
                                   const AesCipher* encryption) {
        auto value = TryDeserializeFromBase64<T>(data, compressed, encryption != nullptr, encryption);
        return value ? std::move(*value) : std::move(defaultValue);
    }

    // Reads the whole file (read errors throw std::filesystem::filesystem_error), then decodes it; none
    // when it does not decode.
    template <XmlSerializable T>
    static std::optional<T> DeserializeFromFile(const std::filesystem::path& filename, bool compressed,
                                                const AesCipher* encryption) {
        return TryDeserializeFromByteArray<T>(ReadFile(filename), compressed, encryption);
    }

    static std::string ToStringBase64(ByteView buffer);
    // Throws Base64FormatError for text that is not standard Base64.
    static Bytes FromStringBase64(std::string_view data);
    static std::optional<Bytes> TryFromStringBase64(std::string_view data);

    static Bytes GetMD5(ByteView data);
    static std::string GetMD5asBase64(ByteView buffer);

    // The layers below the XML: gzip when compress, then AES when encrypt is given. Throws SaveFormatError.
    static void FinishEncoding(Bytes& xml, bool compress, const AesCipher* encrypt);
    // The reverse: the XML bytes of an encoded buffer. Throws SaveFormatError naming the failing layer.
    static Bytes DecodeBytes(ByteView data, bool compressed, const AesCipher* encryption);

    static Bytes ReadFile(const std::filesystem::path& filename);
    static void WriteFileReplacing(const std::filesystem::path& filename, ByteView bytes);

private:
    static void LogSerializationError(const std::exception& e);
};
