#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "StorageTestSupport.hpp"
#include "engine/storage/AtomicFile.hpp"

// A target that is not a regular file (here a pipe, as /dev/null is a device) is written into,
// never replaced by a plain file through the rename.
TEST(AtomicFileTest, APipeOrDeviceTargetIsWrittenInPlaceAndStaysWhatItWas) {
    engine::storage_test::TempFolder folder;
    const std::filesystem::path pipe = folder.path() / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);

    EXPECT_EQ(engine::WriteFileAtomically(pipe, "hello"), "");

    char buffer[16] = {};
    const ssize_t got = ::read(reader, buffer, sizeof buffer);
    ::close(reader);
    EXPECT_EQ(std::string(buffer, got > 0 ? static_cast<size_t>(got) : 0), "hello");
    EXPECT_EQ(std::filesystem::status(pipe).type(), std::filesystem::file_type::fifo);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                            std::filesystem::directory_iterator()),
              1)
        << "no temporary file is left beside it";
}
