#pragma once

#include <type_traits>
#include <vector>

#include "engine/assets/DataAsset.hpp"
#include "engine/core/Object.hpp"
#include "game/data/IDatabase.hpp"

namespace splice {

// How a database holds its records: assets by reference, plain records by value.
template <typename T>
using DatabaseEntry = std::conditional_t<std::is_base_of_v<engine::Object, T>, engine::Ref<T>, T>;

// Base of the typed databases (a database of T). Each concrete database returns its own
// authored list.
template <typename T>
class DatabaseOf : public engine::DataAsset, public IDatabase {
public:
    using Entry = DatabaseEntry<T>;

    virtual const std::vector<Entry>& Datas() const = 0;
};

}  // namespace splice
