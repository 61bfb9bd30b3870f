#pragma once

#include <string>

namespace splice {

// Converts stored text of an older shape before it is read.
class IDataResolver {
public:
    virtual ~IDataResolver() = default;

    // True, with the text to read instead in `resolvedData`, when `data` needs converting.
    virtual bool Resolve(const std::string& data, std::string& resolvedData) = 0;
};

}  // namespace splice
