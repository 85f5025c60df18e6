#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "src/persistence/ISaveDataHandler.h"

// The envelope of one handler's data: its text and the version of its format.
struct SaveDataWrapper {
    static constexpr std::string_view XML_ROOT = "SaveDataWrapper";

    std::optional<std::string> data;
    int32_t version = 0;

    SaveDataWrapper() = default;
    SaveDataWrapper(std::optional<std::string> data, int32_t version)
        : data(std::move(data)), version(version) {}
    // version = the handler's version, then data = its text; resetDirty clears the handler's dirty flag.
    SaveDataWrapper(ISaveDataHandler& handler, bool resetDirty) : version(handler.SaveDataVersion()) {
        data = handler.GetSaveData();
        if (resetDirty) handler.SetIsDirtySaveData(false);
    }

    void VisitXml(auto& v) {
        v.Element("data", data);
        v.Element("version", version);
    }

    bool operator==(const SaveDataWrapper&) const = default;
};
