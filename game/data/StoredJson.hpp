#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "game/data/RoadDirection.hpp"

namespace splice::stored_json {

// Ordered, so records keep their fields in declaration order when written.
using Json = nlohmann::ordered_json;

// One serialised field of a record: its JSON name and the member it maps to.
template <typename Record, typename Member>
struct Field {
    const char* name;
    Member Record::*member;
};
// Spelled out for compilers without aggregate deduction (clang 14 builds the fuzzers).
template <typename Record, typename Member>
Field(const char*, Member Record::*) -> Field<Record, Member>;

// A record lists its serialised fields, in declaration order, with
// `static constexpr auto StoredFields() { return std::make_tuple(Field{"a", &R::a}, ...); }`.
template <typename T>
concept Record = requires {
    T::StoredFields();
};

// A record whose stored form must hold every one of its fields declares
// `static constexpr bool kEveryFieldRequired = true;`; any other record reads a missing field
// as its default.
template <typename T>
concept EveryFieldRequired = requires {
    requires T::kEveryFieldRequired;
};

// An enumeration stored as its integer value lists its valid range by specialising this.
template <typename E>
struct EnumRange;

template <>
struct EnumRange<RoadDirection> {
    static constexpr int kFirst = static_cast<int>(RoadDirection::Left);
    static constexpr int kLast = static_cast<int>(RoadDirection::None);
};

template <typename E>
concept StoredEnum = std::is_enum_v<E> && requires {
    EnumRange<E>::kFirst;
    EnumRange<E>::kLast;
};

// Writes a value as JSON and reads it back strictly: Read() fails, describing the first problem
// with `path` naming where it is, on anything the writer would not have produced. Fields a
// record does not know are skipped; fields it lacks keep their defaults unless the record
// requires every field.
template <typename T>
struct Codec;

template <>
struct Codec<int> {
    static Json Write(int value) { return value; }
    static bool Read(const Json& json, int& value, const std::string& path, std::string& problem) {
        if (json.is_number_unsigned()) {
            const auto number = json.get<std::uint64_t>();
            if (number <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
                value = static_cast<int>(number);
                return true;
            }
        } else if (json.is_number_integer()) {
            const auto number = json.get<std::int64_t>();
            if (number >= std::numeric_limits<int>::min() &&
                number <= std::numeric_limits<int>::max()) {
                value = static_cast<int>(number);
                return true;
            }
        } else {
            problem = fmt::format("{0} is not a whole number", path);
            return false;
        }
        problem = fmt::format("{0} is out of the 32-bit range", path);
        return false;
    }
};

template <>
struct Codec<bool> {
    static Json Write(bool value) { return value; }
    static bool Read(const Json& json, bool& value, const std::string& path, std::string& problem) {
        if (!json.is_boolean()) {
            problem = fmt::format("{0} is not true or false", path);
            return false;
        }
        value = json.get<bool>();
        return true;
    }
};

template <>
struct Codec<std::string> {
    static Json Write(const std::string& value) { return value; }
    static bool Read(const Json& json, std::string& value, const std::string& path,
                     std::string& problem) {
        if (!json.is_string()) {
            problem = fmt::format("{0} is not a text", path);
            return false;
        }
        value = json.get<std::string>();
        return true;
    }
};

template <StoredEnum E>
struct Codec<E> {
    static Json Write(E value) { return static_cast<int>(value); }
    static bool Read(const Json& json, E& value, const std::string& path, std::string& problem) {
        int number = 0;
        if (!Codec<int>::Read(json, number, path, problem)) {
            return false;
        }
        if (number < EnumRange<E>::kFirst || number > EnumRange<E>::kLast) {
            problem = fmt::format("{0} is {1}, not one of {2}..{3}", path, number,
                                  EnumRange<E>::kFirst, EnumRange<E>::kLast);
            return false;
        }
        value = static_cast<E>(number);
        return true;
    }
};

template <typename T>
struct Codec<std::vector<T>> {
    static Json Write(const std::vector<T>& values) {
        Json array = Json::array();
        for (const T& value : values) {
            array.push_back(Codec<T>::Write(value));
        }
        return array;
    }
    static bool Read(const Json& json, std::vector<T>& values, const std::string& path,
                     std::string& problem) {
        if (!json.is_array()) {
            problem = fmt::format("{0} is not a list", path);
            return false;
        }
        std::vector<T> read;
        read.reserve(json.size());
        for (size_t i = 0; i < json.size(); ++i) {
            T element{};
            if (!Codec<T>::Read(json[i], element, fmt::format("{0}[{1}]", path, i), problem)) {
                return false;
            }
            read.push_back(std::move(element));
        }
        values = std::move(read);
        return true;
    }
};

template <Record R>
struct Codec<R> {
    static Json Write(const R& record) {
        Json object = Json::object();
        std::apply(
            [&](const auto&... field) {
                ((object[field.name] =
                      Codec<MemberType<decltype(field)>>::Write(record.*(field.member))),
                 ...);
            },
            R::StoredFields());
        return object;
    }
    static bool Read(const Json& json, R& record, const std::string& path, std::string& problem) {
        if (!json.is_object()) {
            problem = fmt::format("{0} is not a record", path);
            return false;
        }
        R read{};
        const bool ok = std::apply(
            [&](const auto&... field) {
                return (ReadField(json, read, field, path, problem) && ...);
            },
            R::StoredFields());
        if (ok) {
            record = std::move(read);
        }
        return ok;
    }

private:
    template <typename F>
    using MemberType =
        std::remove_cvref_t<decltype(std::declval<R&>().*(std::declval<F>().member))>;

    template <typename F>
    static bool ReadField(const Json& json, R& record, const F& field, const std::string& path,
                          std::string& problem) {
        const auto found = json.find(field.name);
        if (found == json.end()) {
            if constexpr (EveryFieldRequired<R>) {
                problem = fmt::format("{0}.{1} is missing", path, field.name);
                return false;
            }
            return true;
        }
        return Codec<MemberType<const F&>>::Read(*found, record.*(field.member),
                                                 fmt::format("{0}.{1}", path, field.name), problem);
    }
};

}  // namespace splice::stored_json
