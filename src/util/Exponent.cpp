/*
 * Builds short display text for large numbers in two separate ways. To_aa_Notation works on exact
 * rationals and cuts the mantissa to three decimals, while the GetExponentShort overloads work in
 * single precision and leave the mantissa's digits to FormatNumber. Both fold the power of ten
 * left over from a multiple of three into the mantissa and take the suffix from GroupSuffix, which
 * passes groups beyond T on to GetEasyExponent. GetExponent is not part of these paths and looks
 * up a row of the name table.
 */
#include "src/util/Exponent.h"

#include <cmath>
#include <stdexcept>

#include "src/util/DecimalNumber.h"
#include "src/util/Format.h"

// clang-format off
const std::array<Exponent::ExponentName, 104> Exponent::Exponents{{
        {0, "", ""},
        {3, "K", "Thousand"},
        {6, "M", "Million"},
        {9, "B", "Billion"},
        {12, "T", "Trillion"},
        {15, "Qn", "Quadrillion"},
        {18, "Qt", "Quintillion"},
        {21, "Sx", "Sextillion"},
        {24, "Sp", "Septillion"},
        {27, "Oc", "Octillion"},
        {30, "No", "Nonillion"},
        {33, "Dc", "Decillion"},
        {36, "Und", "Undecillion"},
        {39, "Dud", "Duodecillion"},
        {42, "Trd", "Tredecillion"},
        {45, "Qtd", "Quattuordecillion"},
        {48, "Qnd", "Quindecillion"},
        {51, "Sxd", "Sexdecillion"},
        {54, "Spd", "Septendecillion"},
        {57, "Ocd", "Octodecillion"},
        {60, "Nod", "Novendecillion"},
        {63, "Vig", "Vigintillion"},
        {66, "Unv", "Unvigintillion"},
        {69, "Duv", "Duovigintillion"},
        {72, "Trv", "Trevigintillion"},
        {75, "Qtv", "Quattuorvigintillion"},
        {78, "Qnv", "Quinquavigintillion"},
        {81, "Sxv", "Sexvigintillion"},
        {84, "Spv", "Septemvigintillion"},
        {87, "Ocv", "Octovigintillion"},
        {90, "Nov", "Novemvigintillion"},
        {93, "Trg", "Trigintillion"},
        {96, "Unt", "Untrigintillion"},
        {99, "Dut", "Duotrigintillion"},
        {102, "Trt", "Tretrigintillion"},
        {105, "Qtt", "Quattuortrigintillion"},
        {108, "Qnt", "Quinquatrigintillion"},
        {111, "Sxt", "Sextrigintillion"},
        {114, "Spt", "Septentrigintillion"},
        {117, "Oct", "Octotrigintillion"},
        {120, "Nvt", "Noventrigintillion"},
        {123, "Qug", "Quadragintillion"},
        {126, "Unq", "Unquadragintillion"},
        {129, "Duq", "Duoquadragintillion"},
        {132, "Trq", "Trequadragintillion"},
        {135, "Qtq", "Quattuorquadragintillion"},
        {138, "Qnq", "Quinquaquadragintillion"},
        {141, "Sxq", "Sexquadragintillion"},
        {144, "Spq", "Septenquadragintillion"},
        {147, "Ocq", "Octoquadragintillion"},
        {150, "Nvq", "Novenquadragintillion"},
        {153, "Qng", "Quinquagintillion"},
        {156, "Unu", "Unquinquagintillion"},
        {159, "Duu", "Duoquinquagintillion"},
        {162, "Tru", "Trequinquagintillion"},
        {165, "Qtu", "Quattuorquinquagintillion"},
        {168, "Qnu", "Quinquaquinquagintillion"},
        {171, "Sxu", "Sexquinquagintillion"},
        {174, "Spu", "Septenquinquagintillion"},
        {177, "Ocu", "Octoquinquagintillion"},
        {180, "Nvu", "Novenquinquagintillion"},
        {183, "Sxg", "Sexagintillion"},
        {186, "Uns", "Unsexagintillion"},
        {189, "Dus", "Duosexagintillio"},
        {192, "Trs", "Tresexagintillion"},
        {195, "Qts", "Quattuorsexagintillion"},
        {198, "Qns", "Quinquasexagintillion"},
        {201, "Sxs", "Sexsexagintillion"},
        {204, "Sps", "Septensexagintillion"},
        {207, "Ocs", "Octosexagintillion"},
        {210, "Nvs", "Novensexagintillion"},
        {213, "Seg", "Septuagintillion"},
        {216, "Unp", "Unseptuagintillion"},
        {219, "Dup", "Duoseptuagintillion"},
        {222, "Trp", "Treseptuagintillion"},
        {225, "Qtp", "Quattuorseptuagintillion"},
        {228, "Qnp", "Quinquaseptuagintillion"},
        {231, "Sxp", "Sexseptuagintillion"},
        {234, "Spp", "Septenseptuagintillion"},
        {237, "Ocp", "Octoseptuagintillion"},
        {240, "Nvp", "Novenseptuagintillion"},
        {243, "Ocg", "Octogintillion"},
        {246, "Uno", "Unoctogintillion"},
        {249, "Duo", "Duooctogintillion"},
        {252, "Tro", "Treoctogintillion"},
        {255, "Qto", "Quattuoroctogintillion"},
        {258, "Qno", "Quinquaoctogintillion"},
        {261, "Sxo", "Sexoctogintillion"},
        {264, "Spo", "Septenoctogintillion"},
        {267, "Oco", "Octooctogintillion"},
        {270, "Nvo", "Novenoctogintillion"},
        {273, "Nog", "Nonagintillion"},
        {276, "Unn", "Unnonagintillion"},
        {279, "Dun", "Duononagintillion"},
        {282, "Trn", "Trenonagintillion"},
        {285, "Qtn", "Quattuornonagintillion"},
        {288, "Qnn", "Quinquanonagintillion"},
        {291, "Sxn", "Sexnonagintillion"},
        {294, "Spn", "Septennonagintillion"},
        {297, "Ocn", "Octononagintillion"},
        {300, "Nvn", "Novennonagintillion"},
        {303, "Cen", "Centillion"},
        {306, "Uncn", "Uncentillion"},
        {309, "Ducn", "Duocentillion"},
}};
// clang-format on

namespace {

// The powers asked for here are at most 18, one less than the 19 digits an int64_t can have, which
// is well inside the range of a float.
float PowerOfTenSingle(int power) {
    return static_cast<float>(std::pow(10.0, power));
}

// "0.####" of thousandths / 1000.
std::string FormatThousandths(const mpz_class& thousandths) {
    // Three decimals guarantee a point in the text, so trimming zeros stops there at the latest
    // and the zeros of the whole part survive: 10000 gives 10.000, then "10.", then 10.
    std::string text = DecimalNumber::FixedPoint(thousandths, 3);
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text;
}

// K, M, B and T for the first four groups of three digits; beyond them the letter names, the first of which
// ("a") stands for group firstLetterGroup.
std::string GroupSuffix(int group, int firstLetterGroup) {
    // Group 0 must not get here: it would fall to the default case with a negative index, on which
    // GetEasyExponent throws. To_aa_Notation returns before the call for group 0, and
    // GetExponentShort calls only from exponent 4 up.
    switch (group) {
        case 1:
            return "K";
        case 2:
            return "M";
        case 3:
            return "B";
        case 4:
            return "T";
        default:
            return Exponent::GetEasyExponent(group - firstLetterGroup);
    }
}

}  // namespace

const Exponent::ExponentName& Exponent::GetExponent(int exponent) {
    if (exponent < 1) return Exponents[0];
    // Integer division rounds an in-between exponent down to its named row: 14 gives row 4 (T),
    // while 1 and 2 give the unnamed row 0.
    if (exponent < ExponentMax) return Exponents[static_cast<size_t>(exponent / 3)];
    return Infinity;
}

std::string Exponent::To_aa_Notation(const mpq_class& value, int exponential, std::string_view format) {
    mpq_class scaled = value;
    int group = 0;
    if (exponential < 3) {
        // Covers negative exponents too. Going through FromFloat makes the factor an exact
        // decimal: for exponent -1 it is 1/10, not the nearest binary float.
        scaled *= DecimalNumber::FromFloat(PowerOfTenSingle(exponential));
    } else {
        group = exponential / 3;
        // The remainder moves into the mantissa: 1.505 at exponent 4 becomes 15.05 in group 1,
        // shown with K. The text is later limited to five characters, point and sign included, so
        // 123.456 reads 123.4.
        if (exponential % 3 != 0) scaled *= DecimalNumber::FromFloat(PowerOfTenSingle(exponential % 3));
    }
    // Three decimals, cut off rather than rounded.
    std::string text = FormatThousandths(DecimalNumber::Truncate(scaled * 1000)).substr(0, 5);
    // Without a suffix the caller's format is not applied; the bare mantissa text is returned.
    if (group == 0) return text;

    return Format(format, text, GroupSuffix(group, 5));
}

std::string Exponent::To_aa_Notation(double value, int exponential, std::string_view format) {
    // A float that has no decimal form cannot be shown in letter notation; show it as it is.
    if (!std::isfinite(value)) return ToInvariantString(value);
    // FromDouble throws on infinity and NaN, so the check above has to come first.
    return To_aa_Notation(DecimalNumber::FromDouble(value), exponential, format);
}

std::string Exponent::GetEasyExponent(int i) {
    if (i >= 0 && i < 26) return std::string(1, GetBase26Letter(i));
    // Two-letter names start at 26. The first letter is shifted down by one because the single
    // letters used up the first 26: 26 gives 0 and 0, "aa"; 701 gives 25 and 25, "zz".
    if (i >= 26 && i < 702) return {GetBase26Letter(i / 26 - 1), GetBase26Letter(i % 26)};
    throw std::out_of_range("GetEasyExponent: " + std::to_string(i) + " is outside 0 to 701");
}

int Exponent::GetDigitCount(int64_t value) {
    // Counted exactly: the single-precision logarithm miscounts near powers of ten (9,999,999 -> 8).
    uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    // Starts at 1 so that 0 counts as one digit. The magnitude is unsigned, which lets even the
    // smallest int64_t be negated without overflow.
    int digits = 1;
    while (magnitude >= 10) {
        magnitude /= 10;
        ++digits;
    }
    return digits;
}

std::string Exponent::GetExponentShort(int32_t aValue, int simpleBelowXdigits) {
    return GetExponentShort(static_cast<int64_t>(aValue), simpleBelowXdigits);
}

std::string Exponent::GetExponentShort(int64_t aValue, int simpleBelowXdigits) {
    // Zero reads "0" whatever the threshold, even one that would send a single digit to the suffix
    // form.
    if (aValue == 0) return "0";
    int digits = GetDigitCount(aValue);
    if (digits < simpleBelowXdigits) return DecimalNumber::GroupDigits(aValue);
    // Brings the value to one digit before the point: 1234567 has 7 digits, so it is divided by
    // 10^6 and passed on as 1.234567 with exponent 6, which ends up in group 2, M.
    float mantissa = static_cast<float>(aValue) / PowerOfTenSingle(digits - 1);
    return GetExponentShort(mantissa, digits - 1, "{0,6:#.#} {1}");
}

std::string Exponent::GetExponentShort(float value, int exponent, std::string_view format) {
    // Too small for a suffix: the whole number, not its mantissa.
    if (exponent < 4) return FormatNumber(static_cast<double>(value) * std::pow(10.0, exponent), "#.###");
    // Suffixes exist only for multiples of three, so the surplus power goes into the mantissa:
    // 1.2345 at exponent 4 becomes 12.345 with K.
    if (exponent % 3 != 0) value *= PowerOfTenSingle(exponent % 3);
    return Format(format, FormatNumber(value, "#.###"), GroupSuffix(exponent / 3, 4));
}
