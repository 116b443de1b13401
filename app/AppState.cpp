/*
 * Holds the shell's start values: docked, not playing, no connection program in any genre.
 */
#include "app/AppState.h"

BYTE g_bStartHidden = 0;
int g_nDockState = 1;
int g_bPlaying = 0;
int g_nPlayIndex[3] = {0, 0, 0};
int g_nConnProgPos[3] = {0, 0, 0};

int CheckedProgramPosition(int position, int count)
{
    return position >= 1 && position <= count ? position : 0;
}
