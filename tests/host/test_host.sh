#!/bin/bash
# Starts the bundle under the current X display: the window appears on the
# first frame at (10, 10) with 1280 x 720, closing it exits with 0; a bundle
# without its app library exits with 1 and says why.
set -u
bundle=$1 xclose=$2 shots=$3
fail() { echo "FAIL: $*"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export VANTREL_DATA_DIR="$work/userdata"

# Sets $window to xwininfo's description of the shown window, or empty after 10 s.
wait_for_window() {
    window=""
    for _ in $(seq 1 100); do
        window=$(xwininfo -name vantrel 2>/dev/null) && echo "$window" | grep -q 'IsViewable' && return
        window=""
        sleep 0.1
    done
}

"$bundle/vantrel" first "second arg" "" >"$work/out" 2>&1 &
pid=$!
wait_for_window
[ -n "$window" ] || { cat "$work/out"; fail "no window shown"; }
geometry=$(echo "$window" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} /Width:/{w=$2} /Height:/{h=$2} END{print x","y" "w"x"h}')
[ "$geometry" = "10,10 1280x720" ] || fail "window geometry $geometry"
# The chart, PDF and video libraries load when their first page or player
# opens, never at start.
heavy=$(grep -oE '/[^ ]*(libmpv|libQt6Pdf|libQt6Charts|libavcodec|libavformat)[^ /]*\.so[^ ]*' "/proc/$pid/maps" | sort -u)
[ -z "$heavy" ] || fail "loaded at start: $heavy"
mkdir -p "$shots" && command -v import >/dev/null && import -window root "$shots/host_linux.png" 2>/dev/null
id=$(echo "$window" | awk '/Window id:/{print $4; exit}')
"$xclose" "$id" || fail "could not ask the window to close"
for _ in $(seq 1 100); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
kill -0 $pid 2>/dev/null && { kill $pid; fail "still running after close"; }
wait $pid
status=$?
[ $status -eq 0 ] || { cat "$work/out"; fail "exit code $status after close"; }
grep -q '^myScreenWidth: 1280$' "$work/out" || fail "the app did not run"

# VANTREL_WINDOW_SIZE sets a narrow window; a malformed one keeps the default.
for case in "400x820:400x820" "wide:1280x720" "50x50:1280x720"; do
    setting=${case%%:*} expected=${case#*:}
    VANTREL_WINDOW_SIZE=$setting "$bundle/vantrel" >"$work/sized.out" 2>&1 &
    pid=$!
    wait_for_window
    [ -n "$window" ] || { kill $pid; fail "no window shown for $setting"; }
    size=$(echo "$window" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w"x"h}')
    id=$(echo "$window" | awk '/Window id:/{print $4; exit}')
    "$xclose" "$id"
    wait $pid
    [ "$size" = "$expected" ] || fail "VANTREL_WINDOW_SIZE=$setting gave $size"
    grep -q "^myScreenWidth: ${expected%x*}$" "$work/sized.out" || fail "the app did not see width ${expected%x*}"
done
grep -q 'VANTREL_WINDOW_SIZE "50x50"' "$work/sized.out" || fail "no word on a refused window size"

# A bundle whose app library is missing cannot start.
cp -r "$bundle" "$work/broken"
rm "$work/broken/data/app.so"
"$work/broken/vantrel" >"$work/broken.out" 2>&1
status=$?
[ $status -eq 1 ] || fail "exit code $status without app.so"
grep -qx 'Failed to create view controller.' "$work/broken.out" || fail "no failure message"
echo "1 passed, 0 failed"
