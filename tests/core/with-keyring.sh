#!/bin/sh
# Runs a program with an unlocked login keyring in the current D-Bus session.
set -e
export HOME="$(mktemp -d)"
export XDG_DATA_HOME="$HOME/.local/share"
mkdir -p "$XDG_DATA_HOME/keyrings"
eval "$(printf 'test-password' | gnome-keyring-daemon --unlock --components=secrets)"
export GNOME_KEYRING_CONTROL
"$@"
status=$?
kill "$GNOME_KEYRING_PID" 2>/dev/null || true
exit $status
