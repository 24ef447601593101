#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "platform/FileUtils.h"
#include "save/Savable.h"
#include "save/SaveFile.h"

namespace {

constexpr int kItems = 5000;
constexpr int kChangedRows = 100;

// A slot of the size a long game reaches: half unsigned values, half short records kept as strings.
class BigSavable final : public Savable {
public:
    void doSave(SaveFile* file) override {
        for (int i = 0; i < kItems; ++i) {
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
            m_next = (m_next + 37) % kItems;
            ++m_values[m_next];
        }
    }

private:
    unsigned m_values[kItems] = {};
    int m_next = 0;
};

// A writable folder of its own with one open slot whose writer runs only when the benchmark waits for it.
class SlotScope {
public:
    SlotScope() {
        std::string pattern = (std::filesystem::temp_directory_path() / "orvix-save-bench-XXXXXX").string();
        m_root = mkdtemp(pattern.data()) ? pattern : std::string();
        ox::FileUtils::getInstance()->setWritablePath(m_root + "/writable");
        SaveFile::setWriteInterval(std::chrono::hours(1));
        file = SaveFile::createInstance(0);
        state = new BigSavable();
        file->doSave();
        file->waitForIdle(std::chrono::seconds(60));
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

    SaveFile* file = nullptr;
    BigSavable* state = nullptr;

private:
    std::string m_root;
};

// The main thread's share of a save: every object writes its 5,000 keys into the map, then the digest.
void BM_SaveFileCollect5000Items(benchmark::State& st) {
    SlotScope slot;
    for (auto _ : st) {
        st.PauseTiming();
        slot.state->change(kChangedRows);
        slot.file->waitForIdle(std::chrono::seconds(60));
        st.ResumeTiming();
        benchmark::DoNotOptimize(slot.file->doSave());
    }
    st.counters["items"] = kItems;
}
BENCHMARK(BM_SaveFileCollect5000Items)->Unit(benchmark::kMillisecond);

// The writer's share: take the snapshot, read the file's rows, copy the slot to its back-up, and store the
// 100 changed rows and the digest in one transaction.
void BM_SaveFileWrite100ChangedRows(benchmark::State& st) {
    SlotScope slot;
    for (auto _ : st) {
        st.PauseTiming();
        slot.state->change(kChangedRows);
        slot.file->doSave();
        st.ResumeTiming();
        if (!slot.file->waitForIdle(std::chrono::seconds(60)))
            st.SkipWithError("the write failed");
    }
    st.counters["rows"] = kChangedRows;
}
BENCHMARK(BM_SaveFileWrite100ChangedRows)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
