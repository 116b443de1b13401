// Linked into every test program. Run with KYZL_HEAP_CHECK set (a source marked
// "// ctest: heapcheck": Wine checks the heap of the test program and of every process it starts),
// the program fails when Wine reports a heap fault or a page fault meanwhile.
#include "WineLog.h"
#include <gtest/gtest.h>
#include <stdlib.h>

namespace {
class WineFaultsEnvironment : public ::testing::Environment {
public:
    void TearDown() override
    {
        std::vector<std::string> faults = m_log.Faults();
        EXPECT_TRUE(faults.empty()) << "Wine reports: " << (faults.empty() ? "" : faults.front()) << " (and "
                                    << (faults.empty() ? 0 : faults.size() - 1) << " more)";
    }

private:
    testing_support::WineLog m_log;  // from the start of the program on
};

const bool g_heapCheck = getenv("KYZL_HEAP_CHECK") && *getenv("KYZL_HEAP_CHECK") &&
                         ::testing::AddGlobalTestEnvironment(new WineFaultsEnvironment) != nullptr;
}  // namespace
