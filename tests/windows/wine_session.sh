#!/usr/bin/env bash
# One Xvfb display and one wine prefix shared by the Windows tests of a build.
#   wine_session.sh start STATE_DIR          start Xvfb, create the prefix (slow the first time), keep wineserver up
#   wine_session.sh run STATE_DIR PROGRAM... run a Windows program there; its exit code is the result
#   wine_session.sh stop STATE_DIR           stop wineserver and Xvfb
set -euo pipefail

command=$1
state=$(mkdir -p "$2" && cd "$2" && pwd)
shift 2

export WINEPREFIX=$state/prefix
export WINEARCH=win64
export WINEDEBUG=-all
# No installer dialogs for the .NET and HTML runtimes, which nothing here uses.
export WINEDLLOVERRIDES="mscoree,mshtml="

use_display() {
    [ -s "$state/display" ] || { echo "wine_session: no display; did the setup test run?" >&2; exit 1; }
    export DISPLAY=":$(cat "$state/display")"
}

case $command in
start)
    if ! { [ -s "$state/xvfb.pid" ] && kill -0 "$(cat "$state/xvfb.pid")" 2>/dev/null; }; then
        rm -f "$state/display"
        # Detached, with its output in files: CTest waits for every holder of a test's output pipe. The timeout
        # ends a display that a skipped cleanup left behind.
        setsid timeout 1800 Xvfb -displayfd 3 -screen 0 2560x1600x24 -nolisten tcp -noreset \
            3>"$state/display" >"$state/xvfb.log" 2>&1 </dev/null &
        echo $! >"$state/xvfb.pid"
        for _ in $(seq 100); do
            [ -s "$state/display" ] && break
            sleep 0.1
        done
    fi
    use_display
    if [ ! -f "$WINEPREFIX/.vantrel-ready" ]; then
        wine wineboot --init >"$state/wineboot.log" 2>&1 </dev/null
        # Without a window manager wine waits two seconds for each visible window to go unless it manages
        # windows itself.
        wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >>"$state/wineboot.log" 2>&1 </dev/null
        wineserver -w
        touch "$WINEPREFIX/.vantrel-ready"
    fi
    # Kept up between tests, and gone a minute after the last one.
    wineserver -p60 >/dev/null 2>&1 </dev/null || true
    echo "wine_session: display $DISPLAY, prefix $WINEPREFIX"
    ;;
run)
    use_display
    out=$(mktemp "$state/run.XXXXXX")
    # Output through a file, for the same reason as above: wine's helper processes may outlive the program.
    status=0
    # Ended before CTest's own timeout so that what it wrote still shows.
    timeout 100 wine "$@" >"$out" 2>&1 </dev/null || status=$?
    cat "$out"
    rm -f "$out"
    exit $status
    ;;
stop)
    wineserver -k 2>/dev/null || true
    if [ -s "$state/xvfb.pid" ]; then
        kill "$(cat "$state/xvfb.pid")" 2>/dev/null || true
        rm -f "$state/xvfb.pid" "$state/display"
    fi
    ;;
*)
    echo "usage: wine_session.sh start|run|stop STATE_DIR [PROGRAM ARGS...]" >&2
    exit 2
    ;;
esac
