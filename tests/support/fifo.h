#pragma once
// A FIFO in the place of a file the game reads. A reader that opens one the ordinary way
// waits for a writer that never comes; ReadFromFifo frees such a reader after a few seconds,
// so a test of it fails instead of hanging. Header-only, like TempFolder.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>

#include <gtest/gtest.h>

namespace gw::test {

inline void MakeFifo(const std::filesystem::path& file) {
    std::filesystem::create_directories(file.parent_path());
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0) << file;
}

// What `read` returns (or throws) for the FIFO `file`; a read still waiting after five
// seconds fails the test and is freed by a writer that writes nothing.
template <class Read>
auto ReadFromFifo(const std::filesystem::path& file, Read read) {
    auto result = std::async(std::launch::async, read);
    if (result.wait_for(std::chrono::seconds(5)) == std::future_status::timeout) {
        ADD_FAILURE() << "reading " << file << " waited for a writer";
        const int writer = ::open(file.c_str(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0) ::close(writer);
    }
    return result.get();
}

}  // namespace gw::test
