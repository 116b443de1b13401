#include "app/FrameLinks.h"

FrameLinks& GetFrameLinks()
{
    static FrameLinks links = StandInFrameLinks();
    return links;
}
