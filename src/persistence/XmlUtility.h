#pragma once

#include <string_view>

#include "src/persistence/Bytes.h"
#include "src/persistence/XmlReader.h"
#include "src/persistence/XmlSerializer.h"
#include "src/persistence/XmlWriter.h"

// Shared XML settings and the entry points of the object encoding.
class XmlUtility {
public:
    // UTF-8 with its byte order mark, no XML declaration, tab indentation with attributes on new lines;
    // indentation off in the compact and on in the indented settings.
    static const XmlWriterSettings XML_SETTINGS_COMPACT;
    static const XmlWriterSettings XML_SETTINGS_INDENTED;
    // The writer never emits namespace declarations: every element is in the empty namespace, which is
    // what the empty qualifier and the namespace list holding only it stand for.
    static constexpr std::string_view XML_EMPTY_QUALIFIER = "";

    // Appends the XML document of obj (compact settings) to file. Throws SaveFormatError when obj holds
    // text that XML cannot carry; nothing is appended then.
    template <XmlSerializable T>
    static void ObjectToXMLStream(const T& obj, Bytes& file,
                                  const XmlWriterSettings& settings = XML_SETTINGS_COMPACT) {
        XmlWriter w(settings);
        XmlSerializer::WriteRoot(w, obj);
        const std::string doc = w.Finish();
        file.insert(file.end(), doc.begin(), doc.end());
    }

    // A reader of the whole buffer that accepts XML fragments. Throws SaveFormatError (see XmlDocument).
    static XmlDocument CreateXmlReader(ByteView ms) { return XmlDocument::Parse(ms); }

    // True with the first T found (the first element named after T's document element, in document
    // order); false when there is none. Malformed XML and values that do not read throw SaveFormatError.
    template <XmlSerializable T>
    static bool DeserializeXML(T& ret, const XmlDocument& reader) {
        auto root = reader.FindFirst(XmlSerializer::RootName<T>());
        if (!root) return false;
        T value{};
        XmlSerializer::ReadContent(*root, value);
        ret = std::move(value);
        return true;
    }

    template <XmlSerializable T>
    static bool DeserializeXML(T& ret, ByteView stream) {
        return DeserializeXML(ret, CreateXmlReader(stream));
    }
};
