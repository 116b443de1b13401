#!/bin/sh
# bench-health.sh [SWITCHES PREVIEWS TOGGLES SEARCHES]: long-session health. Runs
# build/tools/health_session.exe under the build's Wine prefix: the real main window driven
# through 200 genre switches, 50 preview thumbnail runs started and stopped, 50 panel toggles and
# 20 folder searches, printing the process's GDI objects, USER objects and handles before and
# after each phase and their change over the session. Needs a built tree (tools/build.sh); no
# KYZL.exe may run in that prefix meanwhile.
set -eu
exec sh "$(dirname "$0")/run-tool.sh" health_session "$@"
