#include "src/util/ExponentExtentions.h"

#include <stdexcept>

#include "src/util/Exponent.h"

std::string ExponentExtentions::ToStringAllDigits(uint64_t current) {
    return std::to_string(current);
}

std::string ExponentExtentions::ToStringShortName(uint64_t current) {
    return GetExponent(current, true, true, 2);
}

std::string ExponentExtentions::ToStringLongName(uint64_t current) {
    return GetExponent(current, false, true, 2);
}

std::string ExponentExtentions::GetExponent(uint64_t current, bool abbriviate, bool noZeroLead,
                                            int floating) {
    if (floating < 0) throw std::out_of_range("GetExponent: floating must not be negative");
    std::string text = std::to_string(current);
    int length = static_cast<int>(text.size());
    if (floating > length) return text;  // too short to cut, whatever the lead
    int lead = length % 3;
    int keep = floating + lead;
    if (lead == 0 && noZeroLead) {
        keep += 3;
        lead = 3;
    }
    if (length < keep) return text;
    // The name belongs to the digits after the leading group; a zero lead reads "0.xx" of the next group.
    int exponent = lead == 0 ? length : length - lead;

    text.resize(static_cast<size_t>(keep));
    if (lead == 0) {
        text.insert(0, "0.");
    } else {
        text.insert(static_cast<size_t>(lead), 1, '.');
    }
    if (text.back() == '.') text.pop_back();  // no decimals asked for
    const Exponent::ExponentName& named = Exponent::GetExponent(exponent);
    text += ' ';
    text += abbriviate ? named.abbr : named.name;
    return text;
}
