// Long-session health: the real main window driven through 200 genre switches, 50 preview
// thumbnail runs started and stopped, 50 panel toggles and 20 folder searches (see
// HealthSession.h), printing the GDI objects, USER objects and kernel handles the process holds
// before the first phase and after each, and how far each count ended from where it started.
//
//   health_session [genre switches] [preview runs] [panel toggles] [searches]
#include "tools/HealthSession.h"
#include <stdio.h>
#include <stdlib.h>

namespace {
void PrintRow(const char* what, const health::ResourceCounts& c)
{
    printf("%-40s %8ld %8ld %8ld\n", what, c.gdi, c.user, c.handles);
}
}  // namespace

int main(int argc, char** argv)
{
    health::SessionPlan plan;
    int* steps[] = {&plan.genreSwitches, &plan.previewRuns, &plan.panelToggles, &plan.searches};
    for (int i = 1; i < argc && i <= 4; ++i) *steps[i - 1] = atoi(argv[i]);

    printf("%-40s %8s %8s %8s\n", "after", "GDI", "USER", "handles");
    health::SessionReport report = health::RunLongSession(plan, [](const health::PhaseCounts& phase) {
        char what[64];
        snprintf(what, sizeof what, "%d %s", phase.steps, phase.name.c_str());
        PrintRow(what, phase.after);
        printf("    (%.1f s)\n", phase.seconds);
        fflush(stdout);
    });
    if (!report.failure.empty()) {
        fprintf(stderr, "the session stopped: %s\n", report.failure.c_str());
        return 1;
    }
    PrintRow("(start, after the warm-up)", report.start);
    const health::ResourceCounts& end = report.phases.back().after;
    printf("%-40s %+8ld %+8ld %+8ld\n", "change over the session", end.gdi - report.start.gdi,
           end.user - report.start.user, end.handles - report.start.handles);
    printf("%d thumbnail runs stopped while running; %d message boxes answered\n", report.previewsStopped,
           report.messageBoxes);
    return 0;
}
