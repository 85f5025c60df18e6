/*
 * Turns log calls into tagged lines for the platform log and hands the severe ones to OnSevereLog
 * as well. The many overloads differ only in what they fill in: a level, a context object or
 * formatted text. They all end in Write, which applies the level filter. LogException goes its own
 * way, past the filter, with text built from the whole chain of nested exceptions.
 */
#include "src/core/DevLog.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/core/Object.h"
#include "engine/platform/Application.h"
#include "src/util/Format.h"

DevLog::LogEvent DevLog::OnSevereLog;

namespace {

constexpr std::string_view NULL_FORMAT_MESSAGE = "Value cannot be null. (Parameter 'format')";
constexpr std::string_view NULL_ARGS_MESSAGE = "Value cannot be null. (Parameter 'args')";

std::string Demangle(const char* name) {
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter. When it
    // fails, the raw type name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(name, nullptr, nullptr, &status),
                                                     std::free);
    std::string text = status == 0 && demangled ? demangled.get() : name;
    // std::throw_with_nested throws a library wrapper around the thrown type; name the thrown type.
    for (std::string_view wrapper : {"std::_Nested_exception<", "std::__nested<"}) {
        if (text.starts_with(wrapper) && text.ends_with('>')) {
            // Drops the wrapper and the closing '>'. For
            // "std::_Nested_exception<std::runtime_error>" that is 42 - 23 - 1 = 18 characters
            // from position 23, which gives "std::runtime_error".
            return text.substr(wrapper.size(), text.size() - wrapper.size() - 1);
        }
    }
    return text;
}

void AppendExceptionText(std::string& out, const std::exception& exception) {
    // typeid on a reference to a polymorphic class gives the thrown type, not std::exception.
    out += Demangle(typeid(exception).name());
    out += ": ";
    out += exception.what();
    try {
        // Does nothing when no exception is nested, which ends the recursion; otherwise the inner
        // one is caught below and appended in turn.
        std::rethrow_if_nested(exception);
    } catch (const std::exception& inner) {
        out += " ---> ";
        AppendExceptionText(out, inner);
    } catch (...) {
        // Something other than a std::exception has no message to read, so the chain ends here.
        out += " ---> (unknown exception)";
    }
}

}  // namespace

std::string DevLog::TagFromIdentifier(std::string_view identifier) {
    const size_t dot = identifier.rfind('.');
    // For "a.b.game" the last dot is at 3, so four characters go and the tag becomes "GAME".
    // Without a dot the whole identifier is used; with a dot at the end the tag is empty.
    if (dot != std::string_view::npos) identifier.remove_prefix(dot + 1);
    std::string tag(identifier);
    for (char& c : tag) {
        // Changes ASCII letters only, so the tag does not depend on the locale.
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return tag;
}

const std::string& DevLog::Tag() {
    static const std::string cachedTag = TagFromIdentifier(engine::Application::Identifier());
    return cachedTag;
}

bool DevLog::PassesFilter(engine::LogType logType) {
    return logType == engine::LogType::Error || logType == engine::LogType::Assert ||
           logType == engine::LogType::Exception;
}

std::string DevLog::TagText(std::string_view category) {
    std::string text = "[";
    text += Tag();
    text += "][";
    text += category;
    text += "]";
    return text;
}

void DevLog::Write(const engine::Object* context, engine::LogType logType, std::string_view category,
                   std::string_view message) {
    const std::string tag = TagText(category);
    if (!PassesFilter(logType)) return;
    std::string line = tag;
    line += ": ";
    line += message;
    const std::string contextName = context ? context->Name() : std::string();
    engine::Log::Write(logType, line, contextName);
    // The reporter gets tag and message apart, without the ": " between them. Both are views that
    // may end with this call, so it must copy what it keeps. An empty std::function would throw if
    // called, hence the test.
    if (OnSevereLog) OnSevereLog(logType, tag, message);
}

std::string DevLog::FormatSafely(const char* format, const FormatArg* args, std::size_t count) {
    if (format == nullptr) return Format("(ARGUMENT NULL EXCEPTION: {0})", {NULL_FORMAT_MESSAGE});
    // A null array with a count of 0 is fine: it simply means no arguments.
    if (args == nullptr && count > 0) {
        return Format("{0} (ARGUMENT NULL EXCEPTION: {1})", {format, NULL_ARGS_MESSAGE});
    }
    std::string out;
    std::string error;
    if (TryFormat(format, std::span<const FormatArg>(args, count), out, error)) return out;
    // The faulty format is passed as an argument, not as the format, so its braces are copied as
    // they are and cannot fail a second time.
    return Format("{0} (FORMAT EXCEPTION: {1})", {format, error});
}

std::string DevLog::FormatSafely(const char* format, std::span<const FormatArg> args) {
    return FormatSafely(format, args.data(), args.size());
}

std::string DevLog::FormatSafely(const char* format, std::initializer_list<FormatArg> args) {
    return FormatSafely(format, args.begin(), args.size());
}

std::string DevLog::ExceptionText(const std::exception& exception) {
    std::string text;
    AppendExceptionText(text, exception);
    return text;
}

void DevLog::Log(engine::LogType logType, std::string_view category, std::string_view message) {
    Write(nullptr, logType, category, message);
}

void DevLog::Log(engine::LogType logType, std::string_view category, const char* format,
                 std::initializer_list<FormatArg> args) {
    // The finished text goes to the overload without arguments, so braces that came in through an
    // argument are not read as placeholders.
    Log(logType, category, FormatSafely(format, args));
}

void DevLog::Log(const engine::Object* context, engine::LogType logType, std::string_view category,
                 std::string_view message) {
    Write(context, logType, category, message);
}

void DevLog::Log(const engine::Object* context, engine::LogType logType, std::string_view category,
                 const char* format, std::initializer_list<FormatArg> args) {
    Log(context, logType, category, FormatSafely(format, args));
}

void DevLog::Log(std::string_view category, std::string_view message) {
    Log(engine::LogType::Log, category, message);
}

void DevLog::Log(std::string_view category, const char* format, std::initializer_list<FormatArg> args) {
    Log(category, FormatSafely(format, args));
}

void DevLog::Log(const engine::Object* context, std::string_view category, std::string_view message) {
    Log(context, engine::LogType::Log, category, message);
}

void DevLog::Log(const engine::Object* context, std::string_view category, const char* format,
                 std::initializer_list<FormatArg> args) {
    Log(context, category, FormatSafely(format, args));
}

void DevLog::LogWarning(std::string_view category, std::string_view message) {
    Log(engine::LogType::Warning, category, message);
}

void DevLog::LogWarning(const engine::Object* context, std::string_view category, std::string_view message) {
    Log(context, engine::LogType::Warning, category, message);
}

void DevLog::LogError(std::string_view category, std::string_view message) {
    Log(engine::LogType::Error, category, message);
}

void DevLog::LogError(std::string_view category, const char* format, std::initializer_list<FormatArg> args) {
    LogError(category, FormatSafely(format, args));
}

void DevLog::LogError(const engine::Object* context, std::string_view category, std::string_view message) {
    Log(context, engine::LogType::Error, category, message);
}

void DevLog::LogException(std::string_view category, const std::exception& exception) {
    const std::string text = ExceptionText(exception);
    // The platform log gets the bare exception text without the tag; only OnSevereLog receives the
    // tag, as a separate value.
    engine::Log::Write(engine::LogType::Exception, text);
    if (OnSevereLog) OnSevereLog(engine::LogType::Exception, TagText(category), text);
}
