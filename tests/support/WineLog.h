#pragma once
// What Wine itself reports about the processes a test starts: their debug output and the
// reports of faults (an unhandled page fault, a heap block freed twice or overwritten), which
// Wine writes to the standard error of the Unix process, inherited by every process the test
// starts. A test source marked "// ctest: winelog" runs with that output going to a file of its
// own (tools/wine-run.sh); the file's Windows path is in the variable KYZL_WINE_LOG.
//
// A program started with WINEDEBUG=warn+heap (kWineHeapCheck) has its heap checked by Wine at
// every allocation and free; what Wine finds wrong comes as "err:heap" and "warn:heap" lines.
#include "framework/Win.h"
#include <string>
#include <vector>

namespace testing_support {

inline constexpr char kWineHeapCheck[] = "WINEDEBUG=warn+heap";

class WineLog {
public:
    // Watches the log from its present end on: lines written before are not this watch's.
    WineLog();
    // Whether the test runs with a log (the source's marker; tools/wine-run.sh).
    bool Available() const { return !m_path.empty(); }
    const std::string& Path() const { return m_path; }
    // The complete lines written since the watch began.
    std::vector<std::string> Lines() const;
    // Those of them that report a fault: an unhandled exception or page fault, or anything
    // Wine's heap checker says ("err:heap", "warn:heap").
    std::vector<std::string> Faults() const;

    // Whether a line reports such a fault.
    static bool IsFault(const std::string& line);

private:
    std::string m_path;
    unsigned long long m_start = 0;
};

}  // namespace testing_support
