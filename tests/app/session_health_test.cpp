// ctest: lock
// A long session of the real window (genre switches, preview thumbnail runs stopped while they
// run, the bar's panel toggles, folder searches: tools/HealthSession.h, the same as
// tools/bench-health.sh prints) leaves the process holding about what it held before: GDI
// objects, USER objects and handles back within a small margin. The single-instance mutex and
// the window title are global, hence the lock.
#include "tools/HealthSession.h"
#include <gtest/gtest.h>

namespace {

TEST(LongSession, ObjectAndHandleCountsComeBackAfterEveryKindOfStep)
{
    health::SessionPlan plan;
    plan.genreSwitches = 60;
    plan.previewRuns = 15;
    plan.panelToggles = 20;
    plan.searches = 5;
    plan.pictures = 30;
    health::SessionReport report = health::RunLongSession(plan, nullptr);
    ASSERT_EQ(report.failure, "");
    ASSERT_EQ(report.phases.size(), 4u);
    EXPECT_EQ(report.previewsStopped, plan.previewRuns + 1);
    // Something is counted at all (the fallbacks work where the system calls answer nothing).
    EXPECT_GT(report.start.gdi, 0);
    EXPECT_GT(report.start.user, 0);
    EXPECT_GT(report.start.handles, 0);
    for (const health::PhaseCounts& phase : report.phases) {
        SCOPED_TRACE("after the " + phase.name);
        EXPECT_LE(phase.after.gdi - report.start.gdi, 50);
        EXPECT_LE(phase.after.user - report.start.user, 50);
        EXPECT_LE(phase.after.handles - report.start.handles, 100);
    }
}

}  // namespace
