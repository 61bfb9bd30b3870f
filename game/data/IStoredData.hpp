#pragma once

namespace splice {

// A value kept under one key of the key-value store.
class IStoredData {
public:
    virtual ~IStoredData() = default;

    // Writes the value under its key now.
    virtual void Save() = 0;
    // Forgets the value: back to the type's default in memory, empty text under the key.
    virtual void Dispose() = 0;
};

}  // namespace splice
