#pragma once

namespace splice {

// Marks every database asset.
class IDatabase {
public:
    virtual ~IDatabase() = default;
};

// Marks the records kept in a database.
class IDatabaseStorable {
public:
    virtual ~IDatabaseStorable() = default;
};

}  // namespace splice
