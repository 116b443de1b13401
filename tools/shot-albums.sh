# Sourced (from the project folder) by the picture scripts that show the program over the small
# albums of the file-list picture tool. Builds what is missing and sets WORK (a temporary folder,
# removed at exit), NULLPREFIX (the tests' headless prefix) and X11PREFIX (the screenshot
# prefix, made by a first screenshot when missing), and gives:
#   shot_wine PREFIX PROGRAM ARGS...  runs a Windows program in a prefix;
#   shot_albums DATA [LOCALE]         writes the album and play-list files into DATA (the tool run
#                                     under LOCALE, so that the genres' own libraries carry its
#                                     names) and puts their media files into the screenshot
#                                     prefix's C:\Media;
#   shot_albums_gone                  takes C:\Media out of the screenshot prefix again.
[ -f build/build.ninja ] || { sh tools/install-deps.sh; sh tools/build.sh; }
cmake --build build >/dev/null
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
NULLPREFIX="$PWD/build/wineprefix"
X11PREFIX="$PWD/build/wineprefix-x11"
[ -d "$X11PREFIX/drive_c" ] || sh tools/screenshot.sh "$WORK/first.png" 60 >/dev/null

shot_wine() {
    prefix=$1
    shift
    WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml,winedbg.exe,winemenubuilder.exe=d" \
        sh tools/wine-run.sh "$@" </dev/null
}

shot_albums() {
    mkdir -p "$1"
    # The tool runs in the headless prefix; its C:\Media moves to the screenshot prefix.
    (
        if [ -n "${2:-}" ]; then export LC_ALL="$2"; fi
        shot_wine "$NULLPREFIX" build/tools/file_list_shots.exe --data "Z:$(echo "$1" | tr / '\\')"
    )
    rm -rf "$X11PREFIX/drive_c/Media"
    mv "$NULLPREFIX/drive_c/Media" "$X11PREFIX/drive_c/Media"
}

shot_albums_gone() { rm -rf "$X11PREFIX/drive_c/Media"; }
