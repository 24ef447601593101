#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/FileUtils.h"
#include "save/Savable.h"
#include "save/SaveFile.h"

extern char** environ;

namespace {

constexpr int kItems = 5000;
constexpr int kChangedValues = 100;
// The changed values and the digest.
constexpr int kChangedRows = kChangedValues + 1;

// A slot of the size a long game reaches: half unsigned values, half short records kept as strings.
class BigSavable final : public Savable {
public:
    explicit BigSavable(int items) : m_values(static_cast<size_t>(items)) {}

    void doSave(SaveFile* file) override {
        for (size_t i = 0; i < m_values.size(); ++i) {
            const std::string name = "Item" + std::to_string(i);
            if (i % 2 == 0) {
                file->setUintItem(name.c_str(), m_values[i]);
            } else {
                file->setStringItem(name.c_str(),
                                    SaveFile::combineUintValues({m_values[i], 7, 1000 + m_values[i]}));
            }
        }
    }
    // Changes `count` values, spread over the slot.
    void change(int count) {
        for (int k = 0; k < count; ++k) {
            m_next = (m_next + 37) % m_values.size();
            ++m_values[m_next];
        }
    }

private:
    std::vector<unsigned> m_values;
    size_t m_next = 0;
};

// A writable folder of its own with one slot, saved once and opened again as a game finds it, whose writer
// runs only when the benchmark waits for it.
class SlotScope {
public:
    explicit SlotScope(int items = kItems) {
        std::string pattern = (std::filesystem::temp_directory_path() / "orvix-save-bench-XXXXXX").string();
        m_root = mkdtemp(pattern.data()) ? pattern : std::string();
        ox::FileUtils::getInstance()->setWritablePath(m_root + "/writable");
        SaveFile::setWriteInterval(std::chrono::hours(1));
        open(items);
        file->doSave();
        file->waitForIdle(std::chrono::seconds(60));
        delete state;
        SaveFile::deleteInstance();
        open(items);
    }
    ~SlotScope() {
        delete state;
        SaveFile::deleteInstance();
        SaveFile::setWriteInterval(std::chrono::seconds(1));
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
    }
    SlotScope(const SlotScope&) = delete;
    SlotScope& operator=(const SlotScope&) = delete;

    const std::string& root() const { return m_root; }

    SaveFile* file = nullptr;
    BigSavable* state = nullptr;

private:
    // The slot first, then the object, which registers with it.
    void open(int items) {
        file = SaveFile::createInstance(0);
        state = new BigSavable(items);
    }

    std::string m_root;
};

// Seconds per changed row, from the time of each iteration.
benchmark::Counter perRow() {
    return benchmark::Counter(kChangedRows,
                              benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The main thread's share of a save: every object writes its keys into the slot's items, then the digest,
// and the changed rows are set aside for the writer. Linear in the count: compare the time per item of the
// two sizes.
void BM_SaveFileCollect(benchmark::State& st) {
    const int items = static_cast<int>(st.range(0));
    SlotScope slot(items);
    for (auto _ : st) {
        st.PauseTiming();
        slot.state->change(kChangedValues);
        slot.file->waitForIdle(std::chrono::seconds(60));
        st.ResumeTiming();
        benchmark::DoNotOptimize(slot.file->doSave());
    }
    st.counters["items"] = items;
    st.counters["per_item"] = benchmark::Counter(
        items, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SaveFileCollect)->Arg(kItems)->Arg(10 * kItems)->Unit(benchmark::kMillisecond);

// The writer's share: take the snapshot's rows, copy the slot to its back-up (synced, renamed, folder
// synced), and store the 100 changed values and the digest in one transaction.
void BM_SaveFileWrite100ChangedRows(benchmark::State& st) {
    SlotScope slot;
    for (auto _ : st) {
        st.PauseTiming();
        slot.state->change(kChangedValues);
        slot.file->doSave();
        st.ResumeTiming();
        if (!slot.file->waitForIdle(std::chrono::seconds(60)))
            st.SkipWithError("the write failed");
    }
    st.counters["rows"] = kChangedRows;
    st.counters["per_row"] = perRow();
}
BENCHMARK(BM_SaveFileWrite100ChangedRows)->Unit(benchmark::kMillisecond)->UseRealTime();

// Runs the sqlite3 shell on the file with the script as its input; false when it could not run or failed.
bool runShell(const std::string& file, const std::string& script) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, script.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    char shell[] = "sqlite3";
    char batch[] = "-batch";
    std::string path = file;
    char* argv[] = {shell, batch, path.data(), nullptr};
    pid_t child = 0;
    const int rc = posix_spawnp(&child, shell, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    return rc == 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The same UPDATEs the writer stores, run by the sqlite3 shell on a copy of the same slot file that goes
// through the same states: each iteration the game's values change and are saved into the slot, and the
// shell applies the rows that changed, as UPDATE statements in one transaction, to its copy.
void BM_Sqlite3ShellSame100Updates(benchmark::State& st) {
    SlotScope slot;
    const std::string copy = slot.root() + "/shell.sav";
    const std::string script = slot.root() + "/updates.sql";
    std::filesystem::copy_file(slot.file->getFilePath(), copy);
    SaveFile::Items before = slot.file->getItems();
    for (auto _ : st) {
        st.PauseTiming();
        slot.state->change(kChangedValues);
        slot.file->doSave();
        slot.file->waitForIdle(std::chrono::seconds(60));
        SaveFile::Items after = slot.file->getItems();
        std::string sql = "BEGIN;\n";
        int rows = 0;
        for (const auto& item : after) {
            auto old = before.find(item.first);
            if (old != before.end() && old->second == item.second)
                continue;
            sql += "UPDATE data SET value = '" + item.second + "' WHERE key = '" + item.first + "';\n";
            ++rows;
        }
        sql += "COMMIT;\n";
        before = std::move(after);
        std::ofstream(script, std::ios::trunc) << sql;
        if (rows != kChangedRows) {
            st.SkipWithError("the save changed another number of rows");
            break;
        }
        st.ResumeTiming();
        if (!runShell(copy, script)) {
            st.SkipWithError("the sqlite3 shell did not run (tools/dev.sh installs it)");
            break;
        }
    }
    st.counters["rows"] = kChangedRows;
    st.counters["per_row"] = perRow();
}
BENCHMARK(BM_Sqlite3ShellSame100Updates)->Unit(benchmark::kMillisecond)->UseRealTime();

// For reading the figure above: the shell starting, opening the same file and committing nothing.
void BM_Sqlite3ShellEmptyTransaction(benchmark::State& st) {
    SlotScope slot;
    const std::string script = slot.root() + "/empty.sql";
    std::ofstream(script) << "BEGIN;\nCOMMIT;\n";
    for (auto _ : st) {
        if (!runShell(slot.file->getFilePath(), script)) {
            st.SkipWithError("the sqlite3 shell did not run (tools/dev.sh installs it)");
            break;
        }
    }
}
BENCHMARK(BM_Sqlite3ShellEmptyTransaction)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
