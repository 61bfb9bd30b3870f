#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace splice {

// The platform's system languages, numbered as the publisher kit numbers them. `Hugarian` is
// the kit's own spelling; `Hungarian` is the same value.
enum class OrvelLanguage : std::int32_t {
    Afrikaans = 0,
    Arabic = 1,
    Basque = 2,
    Belarusian = 3,
    Bulgarian = 4,
    Catalan = 5,
    Chinese = 6,
    Czech = 7,
    Danish = 8,
    Dutch = 9,
    English = 10,
    Estonian = 11,
    Faroese = 12,
    Finnish = 13,
    French = 14,
    German = 15,
    Greek = 16,
    Hebrew = 17,
    Hugarian = 18,
    Icelandic = 19,
    Indonesian = 20,
    Italian = 21,
    Japanese = 22,
    Korean = 23,
    Latvian = 24,
    Lithuanian = 25,
    Norwegian = 26,
    Polish = 27,
    Portuguese = 28,
    Romanian = 29,
    Russian = 30,
    SerboCroatian = 31,
    Slovak = 32,
    Slovenian = 33,
    Spanish = 34,
    Swedish = 35,
    Thai = 36,
    Turkish = 37,
    Ukrainian = 38,
    Vietnamese = 39,
    ChineseSimplified = 40,
    ChineseTraditional = 41,
    Unknown = 42,
    Hungarian = 18,
    Hindi = 43,
};

struct OrvelLanguageName {
    std::string_view name;
    OrvelLanguage value;
};

// Every name in declaration order, aliases included (the debug console's list).
const std::array<OrvelLanguageName, 45>& OrvelLanguageNames();

// The first name of a value ("Hugarian" for 18); "Unknown" for a value outside the enumeration.
std::string_view ToString(OrvelLanguage language);
std::optional<OrvelLanguage> OrvelLanguageFromName(std::string_view name);

// The language of an ISO 639 code as a device or a person gives it ("de", "pt", "pt-BR",
// "pt_BR", "zh-Hant"; letter case does not matter; a region or script the enumeration does
// not tell apart is dropped); `Unknown` for a code the enumeration has no language for.
OrvelLanguage OrvelLanguageFromCode(std::string_view code);
// The code used to name the language's text file ("en", "de", "zh-hans"); empty for `Unknown`.
std::string_view LanguageCode(OrvelLanguage language);

}  // namespace splice
