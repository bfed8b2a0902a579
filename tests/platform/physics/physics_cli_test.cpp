// The executable driving the shipped physics scene from a script: the machine passes the gate
// and a sideways shove leaves skid marks with their road effect behind.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/test_world.h"

extern char** environ;

namespace gw::test {
namespace {

// Runs the executable with these arguments, without a shell; its exit status.
int RunGroundwork(const std::vector<std::string>& args, const std::filesystem::path& errors) {
    std::vector<std::string> all{GW_EXECUTABLE};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : all) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) return -1;
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(PhysicsCli, AScriptedDriveEndsPastTheGateWithSkidMarksOnTheRoad) {
    TempFolder dir;
    dir.Write("drive.json", R"({"steps": [
        {"at": 0, "call": "Machine", "component": "VehicleController", "op": "SetThrottle",
         "arg": 1},
        {"at": 4, "velocity": "Machine", "value": [4, 0, 8]}]})");
    const std::filesystem::path dump = dir.Path() / "scene.json";
    const int status =
        RunGroundwork({"--headless", "--scene", "physics_test", "--seconds", "6", "--script",
                       (dir.Path() / "drive.json").string(), "--dump-scene", dump.string(),
                       "--data-dir", (dir.Path() / "data").string()},
                      dir.Path() / "errors.txt");
    ASSERT_EQ(status, 0) << ReadText(dir.Path() / "errors.txt");

    const nlohmann::json scene = nlohmann::json::parse(ReadText(dump));
    float machineZ = 0, gateZ = 0;
    int marks = 0, dust = 0;
    for (const nlohmann::json& object : scene["objects"]) {
        const std::string path = object["path"];
        if (path == "Machine") machineZ = object["position"][2];
        if (path == "Gate") gateZ = object["position"][2];
        marks += path == "skid";
        dust += path == "TyreDust";
    }
    EXPECT_EQ(gateZ, 15.0f);
    EXPECT_GT(machineZ, gateZ + 10);
    EXPECT_EQ(marks, 2);  // one behind each rear wheel, left where the slide ended
    EXPECT_EQ(dust, 2);   // the ground is tagged "Road"
}

}  // namespace
}  // namespace gw::test
