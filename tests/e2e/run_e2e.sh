#!/bin/sh
# Runs the e2e player (and its arguments) on a virtual X server of its own. Without xvfb-run or
# xauth there is no X server to play on: the test is skipped (exit code 77), not failed.
for tool in xvfb-run xauth; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIP: $tool is not installed (Debian packages xvfb and xauth)"
        exit 77
    fi
done
exec xvfb-run -a -s "-screen 0 1024x768x24" "$@"
