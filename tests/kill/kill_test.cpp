// The kill test: plays the level loop headless (park, win, retry, over and over: every win
// is saved as it happens), kills the game with SIGKILL at a random moment, and checks that
// the store opens cleanly and holds every value the game had committed before the kill, the
// awards of its last frames included, and no half of a commit. Then again, on the same store.
//
//   kill_test GROUNDWORK WORK_FOLDER [KILLS] [SEED]
//
// The game logs each save before it starts ("saving preferences: Coins=1403, ...") and
// each failed one after it; a save that was followed by another line of the run had
// finished. So after a kill the store must hold everything the run logged, or everything
// but the last save, which the kill may have cut short. Independently of those lines, every
// retry reloads the level ("scene \"insaat\" loaded") after its round's win, so each
// reload but the first means a win the store must count.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Value {
    int kind;  // 0 integer, 1 float, as the store keeps them
    std::int32_t bits;
    bool operator==(const Value&) const = default;
};
using State = std::map<std::string, Value>;

struct Save {
    bool deleteAll = false;
    std::vector<std::pair<std::string, std::optional<Value>>> changes;
    bool failed = false;
};

constexpr const char* kSaving = "saving preferences:";
constexpr const char* kSaveFailed = "cannot save preferences";

// Random kill moments up to this long after the start; most of a run is the level loop.
constexpr int kLongestRunMs = 700;

std::string Describe(const State& state) {
    std::string text;
    for (const auto& [key, value] : state) {
        text += key + "=" + std::to_string(value.bits) + (value.kind ? "f " : " ");
    }
    return text;
}

// The store as a fresh reader finds it; nothing when it does not open cleanly.
std::optional<State> ReadStore(const fs::path& file, std::string& problem) {
    sqlite3* db = nullptr;
    std::optional<State> state;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        problem = sqlite3_errmsg(db);
        sqlite3_close(db);
        return state;
    }
    sqlite3_stmt* check = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr);
    const bool stepped = sqlite3_step(check) == SQLITE_ROW;
    const auto* verdict = stepped ? sqlite3_column_text(check, 0) : nullptr;
    const bool intact = verdict && std::strcmp(reinterpret_cast<const char*>(verdict), "ok") == 0;
    problem = intact ? "" : (verdict ? reinterpret_cast<const char*>(verdict) : sqlite3_errmsg(db));
    sqlite3_finalize(check);
    sqlite3_stmt* select = nullptr;
    if (intact && sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs", -1, &select,
                                     nullptr) == SQLITE_OK) {
        State rows;
        while (sqlite3_step(select) == SQLITE_ROW) {
            const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
            rows[std::string(key, sqlite3_column_bytes(select, 0))] = {
                sqlite3_column_int(select, 1),
                static_cast<std::int32_t>(sqlite3_column_int64(select, 2))};
        }
        state = std::move(rows);
    } else if (intact) {
        problem = sqlite3_errmsg(db);
    }
    sqlite3_finalize(select);
    sqlite3_close(db);
    return state;
}

std::optional<Value> ParseValue(const std::string& text) {
    if (!text.empty() && text.back() == 'f') {
        const float f = std::strtof(text.c_str(), nullptr);
        std::int32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        return Value{1, bits};
    }
    return Value{0, static_cast<std::int32_t>(std::stol(text))};
}

// "saving preferences: all deleted, Coins=1403, TruckSeconds0=59f, sayi deleted"
Save ParseSave(const std::string& line) {
    Save save;
    std::string rest = line.substr(line.find(kSaving) + std::strlen(kSaving));
    size_t start = 0;
    while (start < rest.size()) {
        size_t end = rest.find(", ", start);
        if (end == std::string::npos) end = rest.size();
        std::string item = rest.substr(start, end - start);
        start = end + 2;
        if (!item.empty() && item.front() == ' ') item.erase(0, 1);
        if (item.empty()) continue;
        if (item == "all deleted") {
            save.deleteAll = true;
        } else if (item.ends_with(" deleted")) {
            save.changes.push_back({item.substr(0, item.size() - 8), std::nullopt});
        } else {
            const size_t equals = item.rfind('=');
            save.changes.push_back({item.substr(0, equals), ParseValue(item.substr(equals + 1))});
        }
    }
    return save;
}

void Apply(const Save& save, State& state) {
    if (save.deleteAll) state.clear();
    for (const auto& [key, value] : save.changes) {
        if (value) {
            state[key] = *value;
        } else {
            state.erase(key);
        }
    }
}

int Wins(const State& state) {
    const auto found = state.find("TotalPassed");
    return found == state.end() ? 0 : found->second.bits;
}

pid_t Start(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&files);
    return pid;
}

void WriteLoopScript(const fs::path& file) {
    std::ofstream out(file);
    out << "{\"steps\": [";
    for (int round = 0; round < 5000; ++round) {
        const double t = 6.0 * round;
        out << (round ? ", " : "") << "{\"at\": " << t + 0.5
            << ", \"teleport\": \"#Player\", \"to\": \"Levels/Level0/ParkingPlace/Spot\"}, "
            << "{\"at\": " << t + 5.5 << ", \"click\": \"Canvas/FinishMenu/Retry\"}";
    }
    out << "]}\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: kill_test GROUNDWORK WORK_FOLDER [KILLS] [SEED]\n");
        return 2;
    }
    const std::string game = argv[1];
    const fs::path work = argv[2];
    const int kills = argc > 3 ? std::atoi(argv[3]) : 250;
    const unsigned seed =
        argc > 4 ? static_cast<unsigned>(std::atol(argv[4])) : std::random_device{}();
    const fs::path data = work / "data";
    const fs::path store = data / "prefs.db";
    fs::remove_all(data);  // each test starts from a fresh install
    fs::create_directories(data);
    WriteLoopScript(work / "loop.json");

    // The first start writes the fresh install state; the level runs build on it.
    int status = 0;
    const pid_t first = Start({game, "--headless", "--seconds", "0.2", "--data-dir", data});
    if (first < 0 || waitpid(first, &status, 0) != first || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "kill test: the first start of %s failed\n", game.c_str());
        return 1;
    }
    std::string problem;
    std::optional<State> known = ReadStore(store, problem);
    if (!known) {
        std::fprintf(stderr, "kill test: the first start left no store: %s\n", problem.c_str());
        return 1;
    }

    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMs(0, kLongestRunMs);
    int saves = 0, awards = 0, cutShort = 0, beforeAnySave = 0;
    const auto began = std::chrono::steady_clock::now();
    for (int round = 1; round <= kills; ++round) {
        const fs::path log = work / "run.log";
        fs::remove(log);
        const pid_t pid =
            Start({game, "--headless", "--scene", "insaat", "--level", "0", "--seconds", "30000",
                   "--script", work / "loop.json", "--data-dir", data, "--log", log});
        if (pid < 0) {
            std::fprintf(stderr, "kill test: cannot start %s\n", game.c_str());
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        if (!WIFSIGNALED(status)) {
            std::fprintf(stderr, "kill test: run %d ended by itself before the kill\n", round);
            return 1;
        }

        std::vector<Save> attempts;
        int loads = 0;
        std::ifstream lines(log);
        for (std::string line; std::getline(lines, line);) {
            loads += line.find("scene \"insaat\" loaded") != std::string::npos;
            if (line.find(kSaving) != std::string::npos) attempts.push_back(ParseSave(line));
            if (line.find(kSaveFailed) != std::string::npos && !attempts.empty()) {
                attempts.back().failed = true;
            }
            if (line.find("damaged") != std::string::npos ||
                line.find("cannot open preferences") != std::string::npos) {
                std::fprintf(stderr, "kill test: run %d did not open the store cleanly: %s\n",
                             round, line.c_str());
                return 1;
            }
        }
        State finished = *known;  // every save the run went on from
        for (size_t i = 0; i + 1 < attempts.size(); ++i) {
            if (!attempts[i].failed) Apply(attempts[i], finished);
        }
        State withLast = finished;
        if (!attempts.empty() && !attempts.back().failed) Apply(attempts.back(), withLast);

        const std::optional<State> found = ReadStore(store, problem);
        if (!found) {
            std::fprintf(stderr, "kill test: after kill %d the store does not open cleanly: %s\n",
                         round, problem.c_str());
            return 1;
        }
        if (*found != withLast && *found != finished) {
            std::fprintf(stderr,
                         "kill test: after kill %d the store lost committed values\n"
                         "  expected: %s\n  found:    %s\n",
                         round, Describe(withLast).c_str(), Describe(found.value()).c_str());
            return 1;
        }
        const int winsBefore = Wins(*known), wins = Wins(*found);
        if (wins - winsBefore < loads - 1) {
            std::fprintf(stderr,
                         "kill test: after kill %d the store counts %d new wins; the run had "
                         "finished %d rounds\n",
                         round, wins - winsBefore, loads - 1);
            return 1;
        }
        const bool lastHeld = *found == withLast;
        if (!lastHeld) ++cutShort;
        if (attempts.empty()) ++beforeAnySave;
        for (size_t i = 0; i < attempts.size(); ++i) {
            if (attempts[i].failed || (i + 1 == attempts.size() && !lastHeld)) continue;
            ++saves;
            for (const auto& change : attempts[i].changes) awards += change.first == "TotalPassed";
        }
        known = found;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::printf(
        "kill test: %d kills (seed %u) in %.1f s; the store opened cleanly after every one\n"
        "  saves checked: %d (awards: %d); kills inside a save: %d (the store held the save\n"
        "  before it); kills before the first save: %d; wins in the store at the end: %d\n",
        kills, seed, seconds, saves, awards, cutShort, beforeAnySave, Wins(*known));
    return 0;
}
