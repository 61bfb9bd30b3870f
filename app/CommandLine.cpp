/*
 * Turns the program's arguments into an Options record, or into one line of error text at the
 * first argument that does not fit. The parser walks the arguments in order and looks each name up
 * in two tables: switches that stand alone, then options that need a value. Each table entry is a
 * small function that writes to the Options it is handed; the value entries also check their text
 * and return a message, empty on success. The usage text is written by hand beside the tables, so
 * a new or changed option has to be entered in both places.
 */
#include "app/CommandLine.hpp"

#include <charconv>
#include <cmath>
#include <functional>
#include <locale>
#include <map>
#include <sstream>
#include <type_traits>

#include <fmt/format.h>

#include "game/publisher/OrvelLanguage.hpp"

namespace splice::app {
namespace {

// Succeeds only if the whole text is one number: no blanks around it, no unit after it, not empty.
// With from_chars, `out` may be written even when the answer is false: "12x" stores 12 and then
// fails because the reading stopped at the x. Callers must therefore go by the result, not by
// `out`.
template <typename T>
bool ParseNumber(const std::string& text, T& out) {
#if !defined(__cpp_lib_to_chars)
    // Standard libraries without from_chars for floating point (libc++ before 14): the
    // stream reader in the "C" locale, which must take the whole text.
    if constexpr (std::is_floating_point_v<T>) {
        std::istringstream in(text);
        // A new stream takes the global locale, where the decimal sign may be a comma; the classic
        // one reads "0.5" the same everywhere.
        in.imbue(std::locale::classic());
        T value{};
        in >> std::noskipws >> value;
        // fail() has to be asked before peek(): reading "0.5" already reaches the end of the text,
        // and a peek after that can set the fail bit itself.
        if (!in.fail() && in.peek() == std::char_traits<char>::eof() && !text.empty()) {
            out = value;
            return true;
        }
        return false;
    } else
#endif
    {
        const char* begin = text.data();
        const char* end = begin + text.size();
        // A minus sign is only accepted for signed types, so "-1" fails for the unsigned seed
        // instead of wrapping round. A number too large for T comes back as an error in `ec` and
        // leaves `out` alone.
        auto [ptr, ec] = std::from_chars(begin, end, out);
        return ec == std::errc() && ptr == end && !text.empty();
    }
}

using ValueSetter = std::function<std::string(Options&, const std::string&)>;
using FlagSetter = std::function<void(Options&)>;

// Returns the same map on each call, built on the first one. The parser relies on this when it
// compares an iterator from one call with end() from another.
const std::map<std::string, FlagSetter>& Flags() {
    static const std::map<std::string, FlagSetter> flags = {
        {"--headless", [](Options& o) { o.headless = true; }},
        {"--offline", [](Options& o) { o.offline = true; }},
        {"--check-content", [](Options& o) { o.checkContent = true; }},
        {"--view-morphs", [](Options& o) { o.viewMorphs = true; }},
        {"--render-demo", [](Options& o) { o.renderDemo = true; }},
        {"--help", [](Options& o) { o.showHelp = true; }},
        {"-h", [](Options& o) { o.showHelp = true; }},
        {"--version", [](Options& o) { o.showVersion = true; }},
    };
    return flags;
}

// Stores a text that may be anything but empty, and leaves the field as it was on an error. This
// is where "--config=" is refused, since the parser passes its empty value on.
std::string SetText(std::string& field, const std::string& value, const char* what) {
    if (value.empty()) {
        return fmt::format("{0} must not be empty", what);
    }
    field = value;
    return {};
}

// The setters' contract: an empty string means the value was stored, and any other text becomes
// ParseResult::error. A setter must never return an empty string for a bad value, because ok()
// would then report success.
const std::map<std::string, ValueSetter>& Values() {
    static const std::map<std::string, ValueSetter> values = {
        {"--data-dir",
         [](Options& o, const std::string& v) { return SetText(o.dataDir, v, "--data-dir"); }},
        {"--config",
         [](Options& o, const std::string& v) { return SetText(o.configFile, v, "--config"); }},
        {"--script",
         [](Options& o, const std::string& v) { return SetText(o.scriptFile, v, "--script"); }},
        {"--screenshot",
         [](Options& o, const std::string& v) {
             return SetText(o.screenshotFile, v, "--screenshot");
         }},
        {"--stats",
         [](Options& o, const std::string& v) { return SetText(o.statsFile, v, "--stats"); }},
        {"--content",
         [](Options& o, const std::string& v) { return SetText(o.contentDir, v, "--content"); }},
        {"--log-file",
         [](Options& o, const std::string& v) { return SetText(o.logFile, v, "--log-file"); }},
        {"--seed",
         [](Options& o, const std::string& v) -> std::string {
             if (!ParseNumber(v, o.seed)) {
                 return fmt::format("--seed needs a whole number of 0 or more, not '{0}'", v);
             }
             return {};
         }},
        {"--fixed-dt",
         [](Options& o, const std::string& v) -> std::string {
             // Read into a local first, so that a number that parses but is out of range never
             // reaches the options.
             float seconds = 0.0f;
             // The isfinite test is needed for "nan", which can parse as a float: both range
             // comparisons are false for it, so it would pass them. 1 is accepted, 0 and 1.5 are
             // not.
             if (!ParseNumber(v, seconds) || !std::isfinite(seconds) || seconds <= 0.0f ||
                 seconds > 1.0f) {
                 return fmt::format(
                     "--fixed-dt needs seconds per frame above 0 and at most 1, "
                     "not '{0}'",
                     v);
             }
             o.fixedDt = seconds;
             return {};
         }},
        {"--frames",
         [](Options& o, const std::string& v) -> std::string {
             // The option stays unset unless the number is good, so "no limit given" remains
             // distinct from any limit.
             long frames = 0;
             if (!ParseNumber(v, frames) || frames < 1) {
                 return fmt::format("--frames needs a whole number of 1 or more, not '{0}'", v);
             }
             o.frames = frames;
             return {};
         }},
        {"--autoplay",
         [](Options& o, const std::string& v) -> std::string {
             int levels = 0;
             if (!ParseNumber(v, levels) || levels < 1) {
                 return fmt::format("--autoplay needs a number of levels of 1 or more, not '{0}'",
                                    v);
             }
             o.autoplayLevels = levels;
             return {};
         }},
        {"--steps",
         [](Options& o, const std::string& v) -> std::string {
             int steps = 0;
             // Both ends count: 1 and 16 pass, 0 and 17 do not. The message takes the limit from
             // the constant, but the usage text spells out 16.
             if (!ParseNumber(v, steps) || steps < 1 || steps > kMaxStepsPerFrame) {
                 return fmt::format("--steps needs a whole number from 1 to {0}, not '{1}'",
                                    kMaxStepsPerFrame, v);
             }
             o.stepsPerFrame = steps;
             return {};
         }},
        {"--console",
         [](Options& o, const std::string& v) -> std::string {
             // Compares the characters, case included, so "Log" is a page and "log" is not. The
             // message below lists the names by hand and has to follow kConsolePages.
             for (const char* page : kConsolePages) {
                 if (v == page) {
                     o.consolePage = v;
                     return {};
                 }
             }
             return fmt::format(
                 "--console takes Log, Config, Morphs, Controlls or Localization, not '{0}'", v);
         }},
        {"--language",
         [](Options& o, const std::string& v) -> std::string {
             // The length is tested first, so a text of more than 16 characters never gets to the
             // lookup.
             if (v.size() > 16 || OrvelLanguageFromCode(v) == OrvelLanguage::Unknown) {
                 return fmt::format(
                     "--language takes a language code such as en, de, fr, es, pt, it, ru, "
                     "pl, tr or pt-BR, not '{0}'",
                     v);
             }
             // Keeps the code as typed, not the enum value it was checked against.
             o.language = v;
             return {};
         }},
        {"--ads",
         [](Options& o, const std::string& v) -> std::string {
             static const std::map<std::string, AdsMode> modes = {
                 {"screen", AdsMode::Screen},
                 {"reward", AdsMode::Reward},
                 {"abort", AdsMode::Abort},
                 {"unavailable", AdsMode::Unavailable},
             };
             auto it = modes.find(v);
             if (it == modes.end()) {
                 return fmt::format("--ads takes reward, abort, unavailable or screen, not '{0}'",
                                    v);
             }
             o.ads = it->second;
             return {};
         }},
    };
    return values;
}

}  // namespace

// Expects the arguments without the program name, since the first element is already read as an
// option. A repeated option overwrites the earlier one: "--seed 1 --seed 2" gives 2. On an error
// the options set so far stay in the result, so look at ok() before using them.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult result;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::string value;
        bool hasInlineValue = false;
        // Splits at the first '=' only, so "--config=a=b" gives the value "a=b". Names with a
        // single dash are not split: "-h=1" is looked up whole and ends as an unknown option.
        if (const size_t eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
            hasInlineValue = true;
        }
        if (auto flag = Flags().find(name); flag != Flags().end()) {
            // Tests for the '=' and not for the text after it, so "--offline=" is refused too.
            if (hasInlineValue) {
                result.error = fmt::format("{0} takes no value", name);
                return result;
            }
            flag->second(result.options);
            continue;
        }
        auto setter = Values().find(name);
        if (setter == Values().end()) {
            // Quotes the argument as typed, with any "=value" part that was cut from `name`.
            result.error = fmt::format("unknown option '{0}' (see --help)", args[i]);
            return result;
        }
        // An inline value counts even when empty; otherwise "--config=" would swallow the next
        // argument.
        if (!hasInlineValue) {
            if (i + 1 >= args.size()) {
                result.error = fmt::format("{0} needs a value", name);
                return result;
            }
            // The next argument is taken whatever it looks like: "--config --offline" names a file
            // "--offline". The increment keeps the loop from reading it again as an option.
            value = args[++i];
        }
        result.error = setter->second(result.options, value);
        if (!result.ok()) {
            return result;
        }
    }
    return result;
}

std::string UsageText() {
    return R"(Usage: splice-sprint [options]

  --headless             run without a window or sound; the game plays itself
                         when no --frames limit or script is given
  --data-dir DIR         where the saved progress and analytics log live
                         (default $XDG_DATA_HOME/splice-sprint or
                         ~/.local/share/splice-sprint)
  --config FILE          JSON object of remote switches to override,
                         e.g. {"autoInject": 0}
  --seed N               seed of the game's random numbers (default 1)
  --fixed-dt S           seconds per frame of the fixed clock (default 1/60
                         when headless)
  --frames N             stop after N frames
  --steps N              run N frames of the fixed clock (--fixed-dt, default
                         1/60) for each frame shown, drawing only the last
                         (1 to 16, default 1): self-play at N times the speed
  --autoplay LEVELS      play LEVELS levels through the real input path, then exit
  --script FILE          timed pointer events to replay; headless without
                         --frames, the run ends a second after the last one
  --screenshot FILE      write the last frame as a PNG
  --stats FILE           when the run ends, write frame statistics to FILE as
                         JSON (step CPU and frame wall times, slow frames,
                         draw counters, peak memory); a FILE that cannot be
                         written stops the run before it starts, and a
                         failed write at the end exits 5
  --ads MODE             how ads answer: screen (default), reward, abort,
                         unavailable
  --offline              behave as if the network were unreachable
  --language CODE        play in this language instead of the device's (a code
                         such as de, ru or pt-BR; without a text file for it,
                         English)
  --content DIR          content folder (default: the installed content/)
  --log-file FILE        also append the log to FILE
  --console PAGE         open the debug console at start on PAGE: Log, Config,
                         Morphs, Controlls or Localization (screenshots, tests)
  --check-content        validate the content and exit (0 good, 3 bad)
  --view-morphs          show the dummy on a turntable cycling its morphs
  --render-demo          show the renderer's test scene (sky, fog, lit, skinned,
                         liquid and particle objects)
  --version              print the version
  --help                 print this text

Exit codes: 0 done, 1 autoplay stuck, 2 bad usage, 3 bad content, 4 no usable
platform, 5 the --stats file could not be written at the end (only when the run
itself succeeded).
)";
}

}  // namespace splice::app
