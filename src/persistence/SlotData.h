#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "src/persistence/SerializableDictionary.h"
#include "src/persistence/SerializationUtility.h"

// The content of one save-slot file: per saved key, the text read from that key's store, and a note. The
// file name is not part of the file.
class SlotData : public SerializableDictionary<std::string, std::string> {
public:
    static constexpr std::string_view XML_ROOT = "SlotData";

    std::string filename;
    std::string note;

    // File errors throw std::filesystem::filesystem_error; false when the data cannot be encoded.
    bool SerializeToFile(const std::filesystem::path& path, bool useCompression,
                         const AesCipher* encryption) const {
        return SerializationUtility::SerializeToFile(*this, path, useCompression, encryption);
    }
    // None when the file does not decode (read errors throw).
    static std::optional<SlotData> DeserializeFromFile(const std::filesystem::path& path, bool useCompression,
                                                       const AesCipher* encryption) {
        return SerializationUtility::DeserializeFromFile<SlotData>(path, useCompression, encryption);
    }
    static std::optional<SlotData> DeserializeFromByteArray(ByteView saveSlotFile, bool useCompression,
                                                            const AesCipher* encryption) {
        return SerializationUtility::TryDeserializeFromByteArray<SlotData>(saveSlotFile, useCompression,
                                                                           encryption);
    }

protected:
    // The note follows the items as <info>; a file without one reads with an empty note.
    void WriteMoreXML(XmlWriter& writer) const override {
        writer.StartElement("info");
        writer.WriteString(note);
        writer.EndElement();
    }
    void ReadMoreXML(XmlChildCursor& reader) override {
        if (reader.IsStartElement("info")) note = reader.Read().Text();
    }
};
