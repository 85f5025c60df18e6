#pragma once

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "src/persistence/SaveErrors.h"
#include "src/persistence/SaveLog.h"
#include "src/persistence/XmlSerializer.h"

// A hash map that keeps its entries in insertion order (a removed entry leaves the order of the others
// unchanged), with an XML form:
//
//   <dictionary><item><key><string>K</string></key><value><string>V</string></value></item>...</dictionary>
//
// Reading refuses a malformed map (an element out of order, a key given twice, a value that does not read):
// a map is read whole or not at all. A derived map may write and read extra elements after its items
// (WriteMoreXML / ReadMoreXML) and names its own document element by declaring XML_ROOT.
template <class TKey, class TValue>
class SerializableDictionary {
public:
    static constexpr std::string_view XML_ROOT = "dictionary";
    using Entry = std::pair<TKey, TValue>;
    using const_iterator = typename std::vector<Entry>::const_iterator;

    SerializableDictionary() = default;
    SerializableDictionary(const SerializableDictionary&) = default;
    SerializableDictionary(SerializableDictionary&&) noexcept = default;
    SerializableDictionary& operator=(const SerializableDictionary&) = default;
    SerializableDictionary& operator=(SerializableDictionary&&) noexcept = default;
    virtual ~SerializableDictionary() = default;

    size_t Count() const { return entries.size(); }
    bool Empty() const { return entries.empty(); }
    bool ContainsKey(const TKey& key) const { return index.contains(key); }

    const TValue* Find(const TKey& key) const {
        auto it = index.find(key);
        return it == index.end() ? nullptr : &entries[it->second].second;
    }
    TValue* Find(const TKey& key) {
        auto it = index.find(key);
        return it == index.end() ? nullptr : &entries[it->second].second;
    }

    // Adds an entry; false (and nothing changes) when the key is already present.
    bool TryAdd(const TKey& key, TValue value) {
        if (index.contains(key)) return false;
        index.emplace(key, entries.size());
        entries.emplace_back(key, std::move(value));
        return true;
    }
    // Sets the value, keeping the entry's place when the key is present.
    void Set(const TKey& key, TValue value) {
        if (TValue* v = Find(key)) {
            *v = std::move(value);
        } else {
            TryAdd(key, std::move(value));
        }
    }
    TValue& operator[](const TKey& key) {
        if (!index.contains(key)) TryAdd(key, TValue{});
        return *Find(key);
    }
    bool Remove(const TKey& key) {
        auto it = index.find(key);
        if (it == index.end()) return false;
        const size_t pos = it->second;
        index.erase(it);
        entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(pos));
        for (auto& [k, i] : index) {
            if (i > pos) --i;
        }
        return true;
    }
    void Clear() {
        entries.clear();
        index.clear();
    }

    const_iterator begin() const { return entries.begin(); }
    const_iterator end() const { return entries.end(); }

    bool operator==(const SerializableDictionary& other) const { return entries == other.entries; }

    // The items (the document element around them is written by the serializer).
    void WriteXml(XmlWriter& writer) const {
        try {
            for (const auto& [key, value] : entries) {
                writer.StartElement("item");
                writer.StartElement("key");
                XmlSerializer::WriteRoot(writer, key);
                writer.EndElement();
                writer.StartElement("value");
                XmlSerializer::WriteRoot(writer, value);
                writer.EndElement();
                writer.EndElement();
            }
            WriteMoreXML(writer);
        } catch (const std::exception& e) {
            SaveLog::PlatformError(std::string("[SDIC] Write Exception ") + e.what());
            throw;
        }
    }

    // Reads the items of the map's element into this (empty) map.
    void ReadXml(const XmlElement& element) {
        try {
            XmlChildCursor cursor = element.Children();
            while (cursor.IsStartElement("item")) {
                XmlChildCursor item = cursor.Read().Children();
                TKey key = XmlSerializer::ReadSingle<TKey>(item.ReadElement("key"));
                TValue value = XmlSerializer::ReadSingle<TValue>(item.ReadElement("value"));
                item.ExpectEnd();
                if (!TryAdd(key, std::move(value))) {
                    throw SaveFormatError("An item with the same key has already been added");
                }
            }
            ReadMoreXML(cursor);
            cursor.ExpectEnd();
        } catch (const std::exception& e) {
            SaveLog::PlatformError(std::string("[SDIC] Read Exception ") + e.what());
            throw;
        }
    }

protected:
    // Extra elements after the items; the cursor stands on the first element that is not an item.
    virtual void ReadMoreXML(XmlChildCursor& reader) { (void)reader; }
    virtual void WriteMoreXML(XmlWriter& writer) const { (void)writer; }

private:
    std::vector<Entry> entries;
    std::unordered_map<TKey, size_t> index;
};
