// The real executable in its window (drawn offscreen without a display): a run of a few
// frames ends in a picture of its last frame, and a window run stopped from outside ends
// as cleanly as a timed one.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stb_image.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/window/window_app.h"
#include "support/test_world.h"

extern char** environ;

namespace gw::test {
namespace {

class WindowRunTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // As CTest sets them, so the program also runs on its own.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("ALSOFT_DRIVERS", "null", 0);
    }
    // Starts the executable (no shell between), its error output going to a file.
    pid_t Start(const std::vector<std::string>& args) {
        std::vector<std::string> all{GW_EXECUTABLE};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 2, Path("stderr.txt").c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
        pid_t pid = -1;
        const int failed = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&files);
        return failed ? -1 : pid;
    }
    static int Wait(pid_t pid) {
        int raw = 0;
        if (pid < 0 || waitpid(pid, &raw, 0) != pid) return -1;
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    std::string Read(const std::string& name) const { return dir.Read(name); }
    std::string Path(const std::string& name) const { return (dir.Path() / name).string(); }

    TempFolder dir;
};

TEST_F(WindowRunTest, FramesEndInAPictureOfTheLastFrame) {
    const int status = Wait(Start({"--scene", "platform_test", "--frames", "5", "--screenshot",
                                   Path("out.png"), "--data-dir", Path("data")}));
    if (status == kNoWindow) GTEST_SKIP() << "no OpenGL context here: " << Read("stderr.txt");
    ASSERT_EQ(status, 0) << Read("stderr.txt");
    // A run that ends by itself says nothing of running headless.
    EXPECT_EQ(Read("stderr.txt").find("--headless"), std::string::npos) << Read("stderr.txt");

    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = stbi_load(Path("out.png").c_str(), &width, &height, &channels, 4);
    ASSERT_NE(pixels, nullptr) << "out.png missing or not a PNG";
    EXPECT_EQ(width, 1280);
    EXPECT_EQ(height, 720);
    auto pixel = [&](int x, int y) {
        const unsigned char* p = pixels + (y * width + x) * 4;
        return glm::ivec3(p[0], p[1], p[2]);
    };
    std::set<unsigned> colours;
    const auto* rgba = reinterpret_cast<const unsigned*>(pixels);
    for (int i = 0; i < width * height; i += 7) colours.insert(rgba[i]);
    // The scene's banner (amber #F2B705, 640 x 160 in the middle, its dark label inside) is
    // drawn over the 3D picture, which has no camera and stays black.
    const glm::ivec3 banner = pixel(340, 300), corner = pixel(10, 10);
    int dark = 0;
    for (int x = 330; x < 950; ++x) dark += pixel(x, 360).r < 100;
    stbi_image_free(pixels);
    EXPECT_GT(colours.size(), 8u) << "the picture is blank";
    EXPECT_NEAR(banner.r, 0xF2, 6);
    EXPECT_NEAR(banner.g, 0xB7, 6);
    EXPECT_NEAR(banner.b, 0x05, 6);
    EXPECT_LT(corner.r + corner.g + corner.b, 30);
    EXPECT_GT(dark, 40) << "no label on the banner";
}

// A picture that cannot be written ends the run with status 1 and says why in the log, also
// when the file opens and only the writes or the close fail (a full disk).
TEST_F(WindowRunTest, APictureThatCannotBeWrittenEndsWithStatusOneAndALogLine) {
    for (const std::string& picture : {std::string("/dev/full"), Path("no/such/folder/out.png")}) {
        SCOPED_TRACE(picture);
        const int status = Wait(
            Start({"--scene", "platform_test", "--frames", "2", "--size", "320x180", "--screenshot",
                   picture, "--data-dir", Path("data"), "--log", Path("log.txt")}));
        if (status == kNoWindow) GTEST_SKIP() << "no OpenGL context here: " << Read("stderr.txt");
        EXPECT_EQ(status, 1) << Read("stderr.txt");
        EXPECT_NE(Read("log.txt").find("Screenshot " + picture + " could not be written"),
                  std::string::npos)
            << Read("log.txt");
    }
}

TEST_F(WindowRunTest, StoppedFromOutsideItFinishesWithDumpsAndSaysHowToRunHeadless) {
    const pid_t pid = Start({"--scene", "platform_test", "--size", "320x180", "--data-dir",
                             Path("data"), "--dump-prefs", Path("prefs.json")});
    ASSERT_GT(pid, 0);
    // Without a display the play window is drawn offscreen and says so once it is up.
    bool up = false;
    for (int i = 0; i < 400 && !up; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        up = Read("stderr.txt").find("--headless") != std::string::npos;
        int raw = 0;
        if (!up && waitpid(pid, &raw, WNOHANG) == pid) {
            if (WIFEXITED(raw) && WEXITSTATUS(raw) == kNoWindow) GTEST_SKIP() << "no OpenGL";
            FAIL() << "ended early: " << Read("stderr.txt");
        }
    }
    if (!up) kill(pid, SIGKILL);
    ASSERT_TRUE(up) << "no word of --headless: " << Read("stderr.txt");
    // SDL turns a termination request into a quit event, as it does a closed window.
    kill(pid, SIGTERM);
    EXPECT_EQ(Wait(pid), 0) << Read("stderr.txt");
    EXPECT_NE(Read("prefs.json").find("\"ints\""), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "data" / "prefs.db"));
}

}  // namespace
}  // namespace gw::test
