/*
 * Splits marked-up text into plain text, style runs and links in one pass. Run hands each
 * bracketed body to Tag, which adds to or removes from the stack of open tags; a refused body is
 * emitted as ordinary characters. Emit compares the style given by the stack with that of the
 * current run and closes the run when they differ, so runs come out in text order, without
 * overlap, and plain stretches get none. Links are recorded as they close and sorted at the end.
 */
#include "engine/ui/RichText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

#include "engine/platform/CharConv.h"

namespace engine::ui {

namespace {

struct NamedColor {
    std::string_view name;
    Color color;
};

// Names must be lower case: the lookup lowers the given value and then compares exactly.
constexpr NamedColor NAMED_COLORS[] = {
    {"aqua", {0, 1, 1, 1}},
    {"black", {0, 0, 0, 1}},
    {"blue", {0, 0, 1, 1}},
    {"brown", {0.647f, 0.165f, 0.165f, 1}},
    {"cyan", {0, 1, 1, 1}},
    {"darkblue", {0, 0, 0.627f, 1}},
    {"fuchsia", {1, 0, 1, 1}},
    {"green", {0, 0.502f, 0, 1}},
    {"grey", {0.502f, 0.502f, 0.502f, 1}},
    {"gray", {0.502f, 0.502f, 0.502f, 1}},
    {"lightblue", {0.678f, 0.847f, 0.902f, 1}},
    {"lime", {0, 1, 0, 1}},
    {"magenta", {1, 0, 1, 1}},
    {"maroon", {0.502f, 0, 0, 1}},
    {"navy", {0, 0, 0.502f, 1}},
    {"olive", {0.502f, 0.502f, 0, 1}},
    {"orange", {1, 0.647f, 0, 1}},
    {"purple", {0.502f, 0, 0.502f, 1}},
    {"red", {1, 0, 0, 1}},
    {"silver", {0.753f, 0.753f, 0.753f, 1}},
    {"teal", {0, 0.502f, 0.502f, 1}},
    {"white", {1, 1, 1, 1}},
    {"yellow", {1, 1, 0, 1}},
};

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Strips one matching pair; a lone or mismatched quote stays part of the value.
std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<float> ParseNumber(std::string_view v) {
    if (v.empty()) return std::nullopt;
    float f = 0;
    auto [ptr, ec] = FromChars(v.data(), v.data() + v.size(), f);
    // The whole value must be used up, so 12abc is refused rather than read as 12.
    if (ec != std::errc() || ptr != v.data() + v.size()) return std::nullopt;
    return f;
}

// With a current size of 20, 150% gives 30, +4 gives 24, -4 gives 16 and a plain 18 gives 18. A
// plain or signed size must come out above zero, so -20 is refused here.
std::optional<float> ParseSize(std::string_view v, float current) {
    v = Unquote(v);
    // Removed before the sign and percent tests, so +4px works too. A bare px is kept and then
    // fails as a number.
    if (v.size() > 2 && Lower(v.substr(v.size() - 2)) == "px") v.remove_suffix(2);
    if (v.empty()) return std::nullopt;
    if (v.back() == '%') {
        auto n = ParseNumber(v.substr(0, v.size() - 1));
        if (!n || *n < 0) return std::nullopt;
        return current * *n / 100.0f;
    }
    if (v.front() == '+' || v.front() == '-') {
        auto n = ParseNumber(v.substr(1));
        if (!n) return std::nullopt;
        float result = v.front() == '+' ? current + *n : current - *n;
        return result > 0 ? std::optional<float>(result) : std::nullopt;
    }
    auto n = ParseNumber(v);
    if (!n || *n <= 0) return std::nullopt;
    return *n;
}

enum class TagKind { Bold, Italic, Color, Size, Link };

// Color, size and link are filled only for their own kind; linkStart is set for every tag but read
// only for links.
struct OpenTag {
    TagKind kind;
    Color color;
    float size = 0;
    std::string link;
    int linkStart = 0;
};

struct Style {
    bool hasColor = false;
    Color color;
    bool bold = false;
    bool italic = false;
    float size = 0;
    bool operator==(const Style& o) const {
        return hasColor == o.hasColor && (!hasColor || color == o.color) && bold == o.bold &&
               italic == o.italic && size == o.size;
    }
    bool IsPlain() const { return !hasColor && !bold && !italic && size == 0; }
};

std::optional<TagKind> KindOf(std::string_view name) {
    if (name == "b") return TagKind::Bold;
    if (name == "i") return TagKind::Italic;
    if (name == "color") return TagKind::Color;
    if (name == "size") return TagKind::Size;
    if (name == "link") return TagKind::Link;
    return std::nullopt;
}

class Parser {
public:
    Parser(std::string_view source, float baseSize) : src(source), baseSize(baseSize) {}

    RichTextResult Run() {
        size_t i = 0;
        while (i < src.size()) {
            if (src[i] == '<') {
                size_t close = src.find('>', i + 1);
                // After a refusal only the bracket itself is emitted and the scan resumes one
                // character on, so a stray opening bracket does not swallow a real tag that
                // follows it.
                if (close != std::string_view::npos && Tag(src.substr(i + 1, close - i - 1))) {
                    i = close + 1;
                    continue;
                }
            }
            Emit(src[i]);
            ++i;
        }
        // Emit closes a run only when the style changes, so the last one is still open here.
        CloseRun();
        // Links left open end with the text.
        for (const OpenTag& t : stack)
            if (t.kind == TagKind::Link) AddLink(t);
        // Links were added in closing order, which puts a nested link ahead of the one around it.
        std::sort(result.links.begin(), result.links.end(),
                  [](const TextLink& a, const TextLink& b) { return a.start < b.start; });
        // Moves the result out, so a Parser serves for one Run.
        return std::move(result);
    }

private:
    // Returns true when the tag was applied. On false the stack and the result are unchanged, and
    // the caller shows the body as written.
    bool Tag(std::string_view body) {
        if (body.empty()) return false;
        if (body.front() == '/') {
            auto kind = KindOf(Lower(body.substr(1)));
            if (!kind) return false;
            // Searches from the innermost tag outwards and removes just the match, so crossed tags
            // work: closing bold after bold and italic were opened leaves italic on.
            for (size_t k = stack.size(); k-- > 0;) {
                if (stack[k].kind != *kind) continue;
                if (*kind == TagKind::Link) AddLink(stack[k]);
                stack.erase(stack.begin() + long(k));
                return true;
            }
            return false;  // nothing of that kind is open: shown as written
        }
        std::string_view name = body, value;
        bool hasValue = false;
        // Only the first equals sign splits, so link=a=b has the id a=b.
        if (size_t eq = body.find('='); eq != std::string_view::npos) {
            name = body.substr(0, eq);
            value = body.substr(eq + 1);
            hasValue = true;
        }
        auto kind = KindOf(Lower(name));
        if (!kind) return false;
        // The current text length is where the next emitted byte lands, hence where a link starts.
        OpenTag tag{*kind, Color(), 0, {}, int(result.text.size())};
        switch (*kind) {
            case TagKind::Bold:
            case TagKind::Italic:
                if (hasValue) return false;
                break;
            case TagKind::Color:
                if (!hasValue || !ParseRichTextColor(value, tag.color)) return false;
                break;
            case TagKind::Size: {
                if (!hasValue) return false;
                // The new tag is not on the stack yet, so a relative size refers to the enclosing
                // one: with a base of 20, 150% gives 30 and +5 inside it gives 35.
                auto size = ParseSize(value, CurrentSize());
                if (!size) return false;
                tag.size = *size;
                break;
            }
            case TagKind::Link:
                if (!hasValue) return false;
                tag.link = std::string(Unquote(value));
                break;
        }
        // Reached only once the value has parsed, so a broken tag never affects the style.
        stack.push_back(std::move(tag));
        return true;
    }

    float CurrentSize() const {
        for (size_t k = stack.size(); k-- > 0;)
            if (stack[k].kind == TagKind::Size) return stack[k].size;
        return baseSize;
    }

    // Runs from the outermost tag to the innermost, so the inner colour or size wins and the outer
    // one returns when the inner closes.
    Style CurrentStyle() const {
        Style s;
        for (const OpenTag& t : stack) {
            switch (t.kind) {
                case TagKind::Bold:
                    s.bold = true;
                    break;
                case TagKind::Italic:
                    s.italic = true;
                    break;
                case TagKind::Color:
                    s.hasColor = true;
                    s.color = t.color;
                    break;
                case TagKind::Size:
                    s.size = t.size;
                    break;
                case TagKind::Link:
                    break;
            }
        }
        return s;
    }

    // Style changes take effect at the next character, not at the tag. An empty bold pair
    // therefore makes no run, and closing and reopening bold between two letters does not split
    // one.
    void Emit(char c) {
        Style style = CurrentStyle();
        if (!(style == runStyle)) {
            // Must precede the new style, as CloseRun writes the run with the old one.
            CloseRun();
            runStyle = style;
            runStart = int(result.text.size());
        }
        result.text.push_back(c);
    }

    // Two plain letters followed by two bold ones give start 2 and length 2. A plain or empty
    // stretch is dropped, but the start moves on either way.
    void CloseRun() {
        int end = int(result.text.size());
        if (!runStyle.IsPlain() && end > runStart) {
            RichTextRun run;
            run.start = runStart;
            run.length = end - runStart;
            run.hasColor = runStyle.hasColor;
            run.color = runStyle.color;
            run.bold = runStyle.bold;
            run.italic = runStyle.italic;
            run.size = runStyle.size;
            result.runs.push_back(run);
        }
        runStart = end;
    }

    void AddLink(const OpenTag& t) {
        // A link with no text is still recorded, with length 0.
        result.links.push_back(TextLink{t.link, t.linkStart, int(result.text.size()) - t.linkStart});
    }

    std::string_view src;
    float baseSize;
    RichTextResult result;
    std::vector<OpenTag> stack;
    Style runStyle;
    int runStart = 0;
};

}  // namespace

// On false, out keeps its earlier value.
bool ParseRichTextColor(std::string_view value, Color& out) {
    value = Unquote(value);
    if (value.empty()) return false;
    if (value.front() == '#') {
        std::string_view hex = value.substr(1);
        // Checked up front, because channel would compute with HexDigit's -1.
        for (char c : hex)
            if (HexDigit(c) < 0) return false;
        auto channel = [&](size_t i, size_t width) {
            // Times 17 repeats the digit: 8 gives 136, the same as 88 in the two-digit form.
            if (width == 1) return float(HexDigit(hex[i]) * 17) / 255.0f;
            return float(HexDigit(hex[i]) * 16 + HexDigit(hex[i + 1])) / 255.0f;
        };
        if (hex.size() == 3 || hex.size() == 4) {
            out = Color(channel(0, 1), channel(1, 1), channel(2, 1), hex.size() == 4 ? channel(3, 1) : 1.0f);
            return true;
        }
        if (hex.size() == 6 || hex.size() == 8) {
            out = Color(channel(0, 2), channel(2, 2), channel(4, 2), hex.size() == 8 ? channel(6, 2) : 1.0f);
            return true;
        }
        return false;
    }
    std::string name = Lower(value);
    for (const NamedColor& n : NAMED_COLORS) {
        if (n.name == name) {
            out = n.color;
            return true;
        }
    }
    return false;
}

RichTextResult ParseRichText(std::string_view source, float baseSize) {
    return Parser(source, baseSize).Run();
}

}  // namespace engine::ui
