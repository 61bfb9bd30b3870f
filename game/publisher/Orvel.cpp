#include "game/publisher/Orvel.hpp"

namespace splice {

namespace {

class DefaultKit final : public IOrvelKit {
public:
    OrvelGameConfig& gameConfig() override { return config_; }

private:
    OrvelGameConfig config_;
};

DefaultKit& BuiltInKit() {
    static DefaultKit kit;
    return kit;
}

IOrvelKit* installed = nullptr;

}  // namespace

IOrvelKit& Orvel::Kit() {
    return installed ? *installed : BuiltInKit();
}

void Orvel::Install(IOrvelKit* kit) {
    installed = kit;
}

}  // namespace splice
