#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Log.hpp"
#include "engine/events/Event.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "game/data/IDataResolver.hpp"
#include "game/data/IStoredData.hpp"
#include "game/data/StoredJson.hpp"

namespace splice {

namespace stored_data_detail {

// The application's version, written with every save.
std::string_view AppVersion();
// Says that the text under `key` cannot be read and that the default is used instead.
void WarnUnusable(std::string_view key, std::string_view problem, std::string_view text);

}  // namespace stored_data_detail

// A value of type T bound to one key of the key-value store. It reads its key once, when
// constructed; from then on the value in memory is what counts and the store is only written,
// by Save(). The stored text is `{"m_Version":"<version>","m_Value":<value as JSON>}`.
//
// Text that cannot be read as that shape gives the default, with a warning naming the key; the
// text itself stays in the store until the value is next saved. No text (or empty text) gives
// the default without a message.
template <typename T>
class StoredData : public IStoredData {
public:
    // What is wrong with a value read from the store, or empty text when it can be used.
    using Check = std::function<std::string(const T&)>;

    StoredData(engine::KeyValueStore& store, std::string key, T defaultValue, Check check = {})
        : m_Value(std::move(defaultValue)), m_Key(std::move(key)), store_(&store) {
        const std::string text = store_->GetString(m_Key, "");
        if (!text.empty()) {
            if (std::optional<T> stored = Parse(text, check)) {
                m_Value = std::move(*stored);
            }
        }
    }

    // Without a default: a value-initialised T. `dataResolver` (may be null) may first replace
    // the stored text, to read data of an older shape.
    StoredData(engine::KeyValueStore& store, std::string key,
               std::shared_ptr<IDataResolver> dataResolver)
        : m_Key(std::move(key)), m_DataResolver(std::move(dataResolver)), store_(&store) {
        std::string text = store_->GetString(m_Key, "");
        std::string replacement;
        if (m_DataResolver && m_DataResolver->Resolve(text, replacement)) {
            engine::Log::Info("Resolved from: {0} to: {1}", text, replacement);
            text = std::move(replacement);
        }
        if (!text.empty()) {
            if (std::optional<T> stored = Parse(text, {})) {
                m_Value = std::move(*stored);
            }
        }
    }

    StoredData(const StoredData&) = delete;
    StoredData& operator=(const StoredData&) = delete;

    const T& Value() const { return m_Value; }
    // Stores the value and saves it.
    void SetValue(T value) {
        m_Value = std::move(value);
        Save();
    }
    // Changes the value in place with `edit(T&)`, then saves it.
    template <typename Edit>
    void Modify(Edit&& edit) {
        std::forward<Edit>(edit)(m_Value);
        Save();
    }
    operator const T&() const { return m_Value; }

    // The application's version at this run's last save; empty before the first one.
    const std::string& Version() const { return m_Version; }
    const std::string& Key() const { return m_Key; }

    void Save() override {
        m_Version = std::string(stored_data_detail::AppVersion());
        const std::string text = ToText();
        engine::Log::Info("Save:  v. {0} {1} = {2}", m_Version, m_Key, text);
        store_->SetString(m_Key, text);
        OnChange.Invoke(m_Value);
    }

    // The value becomes a value-initialised T (0, false, empty) until the next start, which
    // reads the default again.
    void Dispose() override {
        m_Value = T{};
        store_->SetString(m_Key, "");
    }

    // Raised after every save, with the saved value.
    engine::Event<const T&> OnChange;

private:
    using Json = stored_json::Json;

    std::string ToText() const {
        Json stored = Json::object();
        stored["m_Version"] = m_Version;
        stored["m_Value"] = stored_json::Codec<T>::Write(m_Value);
        return stored.dump(-1, ' ', false, Json::error_handler_t::replace);
    }

    std::optional<T> Parse(const std::string& text, const Check& check) const {
        const Json stored = Json::parse(text, nullptr, false);
        std::string problem;
        T value{};
        if (stored.is_discarded()) {
            problem = "not JSON";
        } else if (!stored.is_object()) {
            problem = "not a JSON object";
        } else if (const auto found = stored.find("m_Value"); found == stored.end()) {
            problem = "no m_Value";
        } else if (stored_json::Codec<T>::Read(*found, value, "m_Value", problem) && check) {
            problem = check(value);
        }
        if (!problem.empty()) {
            stored_data_detail::WarnUnusable(m_Key, problem, text);
            return std::nullopt;
        }
        return value;
    }

    std::string m_Version;
    T m_Value{};
    std::string m_Key;
    std::shared_ptr<IDataResolver> m_DataResolver;
    engine::KeyValueStore* store_;
};

}  // namespace splice
