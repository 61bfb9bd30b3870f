#pragma once

namespace splice {

// What a DummyContainer is doing; Done is added to the running flag in the final
// notification of an operation (AddProcess + Done = 5, UndoProcess + Done = 6).
enum class DummyContainerProcess : int {
    None = 0,
    AddProcess = 1,
    UndoProcess = 2,
    IsAnyProcess = 3,
    Done = 4,
};

constexpr DummyContainerProcess operator|(DummyContainerProcess a, DummyContainerProcess b) {
    return static_cast<DummyContainerProcess>(static_cast<int>(a) | static_cast<int>(b));
}

constexpr DummyContainerProcess operator&(DummyContainerProcess a, DummyContainerProcess b) {
    return static_cast<DummyContainerProcess>(static_cast<int>(a) & static_cast<int>(b));
}

}  // namespace splice
