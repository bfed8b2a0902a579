// Opening and recovering the preferences store: the input is the store's file. Whatever it
// holds, the store must open in a folder it may write (recovering what reads, moving a
// damaged file aside), and a save it reports as done must be there when it opens again.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/prefs/sqlite_prefs.h"
#include "support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    gw::fuzz::QuietStart();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path folder = gw::fuzz::MakeFolder("store");
    gw::fuzz::Clear(folder);
    const std::filesystem::path file = folder / "prefs.db";
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), size);
    bool saved = false;
    {
        gw::SqlitePrefs prefs(file);
        // In a folder it may write, any file opens: read, recovered or moved aside.
        if (!prefs.IsOpen()) {
            std::fprintf(stderr, "the store did not open: %s\n", prefs.SaveProblem().c_str());
            std::abort();
        }
        for (const auto& [key, value] : prefs.AllInts()) prefs.SetInt(key, value ^ 1);
        prefs.SetInt("FuzzKey", 7);
        prefs.SetFloat("FuzzFloat", 0.5f);
        prefs.Save();
        saved = prefs.SaveProblem().empty() && !prefs.HasPendingChanges();
    }
    if (saved) {
        gw::SqlitePrefs again(file);
        if (again.GetInt("FuzzKey") != 7 || again.GetFloat("FuzzFloat") != 0.5f) {
            std::fprintf(stderr, "a save reported as done was not there on reopening\n");
            std::abort();
        }
    }
    return 0;
}
