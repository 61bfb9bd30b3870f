#include <gtest/gtest.h>

#include "engine/core/Log.hpp"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Tests print only warnings and errors unless they capture the log themselves.
    engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
    return RUN_ALL_TESTS();
}
