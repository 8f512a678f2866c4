#!/bin/bash
# Starts the bundle under an X display of its own: the window appears on the
# first frame at (10, 10) with 1280 x 720, closing it exits with 0; a bundle
# without its app library exits with 1 and says why.
set -u
bundle=$1 xclose=$2 shots=$3
# Every failure shows what the app printed in each run so far.
fail() {
    echo "FAIL: $*"
    for out in "$work"/*.out "$work/out"; do
        [ -s "$out" ] && { echo "--- ${out##*/}"; cat "$out"; }
    done
    exit 1
}
work=$(mktemp -d)
xvfb=""
trap '[ -n "$xvfb" ] && kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
export VANTREL_DATA_DIR="$work/userdata"

# The X server takes the first free display number itself and says which, so
# runs side by side never meet on one display.
mkfifo "$work/display"
# -noreset: by default the server resets whenever its last client leaves, and
# an app that connects during the reset finds no display.
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
read -r -t 20 number <"$work/display" || { cat "$work/xvfb.log"; fail "Xvfb did not start"; }
export DISPLAY=":$number"

# Sets $window to xwininfo's description of the shown window, or empty after
# 10 s or as soon as the app ($pid) has ended.
wait_for_window() {
    window=""
    for _ in $(seq 1 100); do
        kill -0 "$pid" 2>/dev/null || return
        window=$(xwininfo -name vantrel 2>/dev/null) && echo "$window" | grep -q 'IsViewable' && return
        window=""
        sleep 0.1
    done
}

# How the app ($pid) ended, or that it is still running (and is then stopped).
ended_how() {
    if kill -0 "$pid" 2>/dev/null; then
        kill "$pid"
        echo "still running"
    else
        wait "$pid"
        local code=$?
        if [ $code -gt 128 ]; then echo "ended by signal $((code - 128))"; else echo "exit code $code"; fi
    fi
}

# Session buses already tied to this display number (left by another run that
# used the number before) are not this app's.
buses_on_display() {
    for bus in $(pgrep -x dbus-launch; pgrep -x dbus-daemon); do
        tr '\0' '\n' <"/proc/$bus/environ" 2>/dev/null | grep -qx "DISPLAY=$DISPLAY" && echo "$bus"
    done
}
earlier_buses=" $(buses_on_display | tr '\n' ' ') "

"$bundle/vantrel" first "second arg" "" >"$work/out" 2>&1 &
pid=$!
wait_for_window
[ -n "$window" ] || fail "no window shown ($(ended_how))"
geometry=$(echo "$window" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} /Width:/{w=$2} /Height:/{h=$2} END{print x","y" "w"x"h}')
[ "$geometry" = "10,10 1280x720" ] || fail "window geometry $geometry"
# The chart, PDF and video libraries load when their first page or player
# opens, the network library with the first request (a start with no stored
# sign-in makes none), never at start.
heavy=$(grep -oE '/[^ ]*(libmpv|libQt6Pdf|libQt6Charts|libavcodec|libavformat|libvideo_mpv|libpdf_view|analysis_charts|libQt6Network|libproxy|/network)[^ /]*\.so[^ ]*' "/proc/$pid/maps" | sort -u)
[ -z "$heavy" ] || fail "loaded at start: $heavy"
mkdir -p "$shots" && command -v import >/dev/null && import -window root "$shots/host_linux.png" 2>/dev/null
id=$(echo "$window" | awk '/Window id:/{print $4; exit}')
"$xclose" "$id" || fail "could not ask the window to close"
for _ in $(seq 1 100); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
kill -0 $pid 2>/dev/null && { kill $pid; fail "still running after close"; }
wait $pid
status=$?
[ $status -eq 0 ] || fail "exit code $status after close"
grep -q '^myScreenWidth: 1280$' "$work/out" || fail "the app did not run"
# No session bus daemon was started for this display, so none outlives the app.
for bus in $(buses_on_display); do
    [[ $earlier_buses == *" $bus "* ]] || fail "a session bus ($bus) was left behind"
done

# VANTREL_WINDOW_SIZE sets a narrow window; a malformed one keeps the default.
for case in "400x820:400x820" "wide:1280x720" "50x50:1280x720"; do
    setting=${case%%:*} expected=${case#*:}
    VANTREL_WINDOW_SIZE=$setting "$bundle/vantrel" >"$work/size-$setting.out" 2>&1 &
    pid=$!
    wait_for_window
    [ -n "$window" ] || fail "no window shown for $setting ($(ended_how))"
    size=$(echo "$window" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w"x"h}')
    id=$(echo "$window" | awk '/Window id:/{print $4; exit}')
    "$xclose" "$id"
    wait $pid
    status=$?
    [ $status -eq 0 ] || fail "exit code $status after close with VANTREL_WINDOW_SIZE=$setting"
    [ "$size" = "$expected" ] || fail "VANTREL_WINDOW_SIZE=$setting gave $size"
    grep -q "^myScreenWidth: ${expected%x*}$" "$work/size-$setting.out" || fail "the app did not see width ${expected%x*}"
done
grep -q 'VANTREL_WINDOW_SIZE "50x50"' "$work/size-50x50.out" || fail "no word on a refused window size"

# A bundle whose app library is missing cannot start.
cp -r "$bundle" "$work/broken"
rm "$work/broken/data/app.so"
"$work/broken/vantrel" >"$work/broken.out" 2>&1
status=$?
[ $status -eq 1 ] || fail "exit code $status without app.so"
grep -qx 'Failed to create view controller.' "$work/broken.out" || fail "no failure message"
# No display to show the window on: the app says so and exits with 3, without
# aborting.
DISPLAY=":$((number + 1000))" QT_QPA_PLATFORM=xcb "$bundle/vantrel" >"$work/nodisplay.out" 2>&1
status=$?
[ $status -eq 3 ] || fail "exit code $status without a display"
grep -q '^vantrel: cannot open the display' "$work/nodisplay.out" || fail "no word on the missing display"

# A refused base address (plain http off this machine): the app says which
# address and why, exits with 1 and sends nothing, not even to a listener.
listener=""
if command -v python3 >/dev/null; then
    python3 -c '
import socket, sys
s = socket.socket(); s.bind(("0.0.0.0", 0)); s.listen(5)
print(s.getsockname()[1], flush=True)
conn, _ = s.accept()
open(sys.argv[1], "w").write("connected")
' "$work/contacted" >"$work/port" &
    listener=$!
    for _ in $(seq 1 50); do [ -s "$work/port" ] && break; sleep 0.1; done
fi
port=$(cat "$work/port" 2>/dev/null || echo 9)
refused="http://0.0.0.0:$port/api"
VANTREL_API_BASE_URL=$refused "$bundle/vantrel" >"$work/refused.out" 2>&1
status=$?
[ -n "$listener" ] && kill $listener 2>/dev/null
[ $status -eq 1 ] || fail "exit code $status with a refused base address"
grep -qF "Refusing the base address \"$refused\" (api_base_url): it is neither https nor on this machine." \
    "$work/refused.out" || fail "no word on the refused address"
[ -e "$work/contacted" ] && fail "the refused address was contacted"
echo "1 passed, 0 failed"
