/*
 * Brings a named list into line with a list of names: unlisted entries go first, then IDs become
 * list positions.
 */
#include "src/util/AutoEnum.h"

#include <algorithm>

void AutoEnum::RebuildFrom(const std::vector<std::string>& rebuild) {
    std::erase_if(entries, [&](const EnumEntry& e) {
        return std::find(rebuild.begin(), rebuild.end(), e.name) == rebuild.end();
    });
    // A name listed twice ends with its later index: for "a", "b", "a", entry a gets 0, then 2.
    for (size_t i = 0; i < rebuild.size(); ++i) {
        auto it = std::find_if(entries.begin(), entries.end(),
                               [&](const EnumEntry& e) { return e.name == rebuild[i]; });
        if (it != entries.end()) {
            it->ID = static_cast<int32_t>(i);
        } else {
            EnumEntry added;
            added.inUse = true;
            added.name = rebuild[i];
            added.ID = static_cast<int32_t>(i);
            entries.push_back(std::move(added));
        }
    }
}
