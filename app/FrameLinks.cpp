/*
 * Builds the links on first use; all callers share them.
 */
#include "app/FrameLinks.h"

FrameLinks& GetFrameLinks()
{
    static FrameLinks links = ProgramFrameLinks();
    return links;
}
