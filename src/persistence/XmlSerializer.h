#pragma once

#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "src/persistence/SaveErrors.h"
#include "src/persistence/XmlReader.h"
#include "src/persistence/XmlValue.h"
#include "src/persistence/XmlWriter.h"

// The XML object encoding. A type takes part in one of three ways:
//
// - a simple value: XmlValueTraits<T> is specialised (see XmlValue.h); written as the element's text;
// - a record: it names its document element and lists its members once, in declaration order:
//
//       struct SaveDataWrapper {
//           static constexpr std::string_view XML_ROOT = "SaveDataWrapper";
//           std::optional<std::string> data;
//           int32_t version = 0;
//           void VisitXml(auto& v) { v.Element("data", data); v.Element("version", version); }
//       };
//
//   Members listed with v.Attribute(name, member) are attributes of the record's element (written before
//   the child elements); members not listed are not written. A member that holds none (an empty optional)
//   is left out. On reading, members whose element is absent keep their initial value, unknown elements
//   are skipped, and only the first element of a name counts.
// - custom: it has XML_ROOT, `void WriteXml(XmlWriter&) const` and `void ReadXml(const XmlElement&)`
//   (which throws SaveFormatError); SerializableDictionary is one.
//
// Members may be simple values, records, custom types, std::optional of any of them, or std::vector of
// them (a list element holding one element per item, named after the item's type).

template <class T>
concept XmlSimple = requires(const T& v, std::string_view s) {
    { XmlValueTraits<T>::TYPE_NAME } -> std::convertible_to<std::string_view>;
    { XmlValueTraits<T>::ToText(v) } -> std::convertible_to<std::string>;
    { XmlValueTraits<T>::FromText(s) } -> std::convertible_to<T>;
};

template <class T>
concept XmlCustom = requires(const T& c, T& m, XmlWriter& w, const XmlElement& e) {
    { T::XML_ROOT } -> std::convertible_to<std::string_view>;
    c.WriteXml(w);
    m.ReadXml(e);
};

namespace xml_detail {

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

class ProbeVisitor {
public:
    template <class T>
    void Element(std::string_view, T&) {}
    template <class T>
    void Attribute(std::string_view, T&) {}
};

}  // namespace xml_detail

template <class T>
concept XmlRecord = !XmlCustom<T> && requires(T & t, xml_detail::ProbeVisitor& v) {
    { T::XML_ROOT } -> std::convertible_to<std::string_view>;
    t.VisitXml(v);
};

template <class T>
concept XmlSerializable = XmlSimple<T> || XmlCustom<T> || XmlRecord<T>;

class XmlSerializer {
public:
    // The element name of a value that stands alone: its document element, a map's key or value, a list
    // item.
    template <XmlSerializable T>
    static constexpr std::string_view RootName() {
        if constexpr (XmlSimple<T>) {
            return XmlValueTraits<T>::TYPE_NAME;
        } else {
            return T::XML_ROOT;
        }
    }

    template <class T>
    static void WriteElement(XmlWriter& w, std::string_view name, const T& value) {
        if constexpr (xml_detail::IsOptional<T>::value) {
            if (value) WriteElement(w, name, *value);
        } else {
            w.StartElement(name);
            WriteContent(w, value);
            w.EndElement();
        }
    }

    // Writes a value as its own document element (or a stand-alone element inside a custom type).
    template <XmlSerializable T>
    static void WriteRoot(XmlWriter& w, const T& value) {
        WriteElement(w, RootName<T>(), value);
    }

    template <class T>
    static void WriteContent(XmlWriter& w, const T& value) {
        if constexpr (XmlSimple<T>) {
            w.WriteString(XmlValueTraits<T>::ToText(value));
        } else if constexpr (XmlCustom<T>) {
            value.WriteXml(w);
        } else if constexpr (XmlRecord<T>) {
            // Visiting does not change the record; the visitor only reads the members it is handed.
            T& record = const_cast<T&>(value);
            FieldWriter attributes(w, true);
            record.VisitXml(attributes);
            FieldWriter elements(w, false);
            record.VisitXml(elements);
        } else if constexpr (xml_detail::IsVector<T>::value) {
            using Item = typename T::value_type;
            for (const Item& item : value)
                WriteElement(w, RootName<Item>(), item);
        } else {
            static_assert(sizeof(T) == 0, "type has no XML form");
        }
    }

    template <class T>
    static void ReadContent(const XmlElement& e, T& value) {
        if constexpr (xml_detail::IsOptional<T>::value) {
            value.emplace();
            ReadContent(e, *value);
        } else if constexpr (XmlSimple<T>) {
            value = XmlValueTraits<T>::FromText(e.Text());
        } else if constexpr (XmlCustom<T>) {
            value.ReadXml(e);
        } else if constexpr (XmlRecord<T>) {
            FieldReader reader(e);
            value.VisitXml(reader);
        } else if constexpr (xml_detail::IsVector<T>::value) {
            using Item = typename T::value_type;
            value.clear();
            e.ForEachChildElement([&](const XmlElement& child) {
                if (child.Name() != RootName<Item>()) return;
                Item item{};
                ReadContent(child, item);
                value.push_back(std::move(item));
            });
        } else {
            static_assert(sizeof(T) == 0, "type has no XML form");
        }
    }

    // Reads the value held by a wrapper element that must contain exactly one element named after T.
    template <XmlSerializable T>
    static T ReadSingle(const XmlElement& wrapper) {
        XmlChildCursor cursor = wrapper.Children();
        XmlElement inner = cursor.ReadElement(RootName<T>());
        cursor.ExpectEnd();
        T value{};
        ReadContent(inner, value);
        return value;
    }

    class FieldWriter {
    public:
        FieldWriter(XmlWriter& w, bool attributes) : w(w), attributes(attributes) {}
        template <class T>
        void Element(std::string_view name, const T& value) {
            if (!attributes) WriteElement(w, name, value);
        }
        template <class T>
        void Attribute(std::string_view name, const T& value) {
            if (!attributes) return;
            if constexpr (xml_detail::IsOptional<T>::value) {
                if (value) w.WriteAttribute(name, XmlValueTraits<typename T::value_type>::ToText(*value));
            } else {
                w.WriteAttribute(name, XmlValueTraits<T>::ToText(value));
            }
        }

    private:
        XmlWriter& w;
        bool attributes;
    };

    class FieldReader {
    public:
        explicit FieldReader(const XmlElement& e) : e(e) {}
        template <class T>
        void Element(std::string_view name, T& value) {
            if (auto child = e.FirstChild(name)) ReadContent(*child, value);
        }
        template <class T>
        void Attribute(std::string_view name, T& value) {
            auto text = e.Attribute(name);
            if (!text) return;
            if constexpr (xml_detail::IsOptional<T>::value) {
                value = XmlValueTraits<typename T::value_type>::FromText(*text);
            } else {
                value = XmlValueTraits<T>::FromText(*text);
            }
        }

    private:
        const XmlElement& e;
    };
};
