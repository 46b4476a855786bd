#!/usr/bin/env bash
# Installs what is needed, builds, and starts the program on the example plan.
# Without a usable display it says so and runs the headless calculation instead.
set -euo pipefail
# A plan named relative to the caller's folder, before moving to the repository.
plan=$(realpath "${1:-$(dirname "$0")/examples/school.OVP}")
caller=$0
cd "$(dirname "$0")"

scripts/bootstrap "$caller"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target evakplan

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "run.sh: no display found; running the headless calculation of $plan instead."
    exec build/editor/evakplan --calculate "$plan"
fi
# Exit code 1 before any window: the display is set but does not answer
# (a stale DISPLAY over ssh, for example).
status=0
build/editor/evakplan "$plan" || status=$?
if [ "$status" -eq 1 ]; then
    echo "run.sh: the display does not answer; running the headless calculation of $plan instead."
    exec build/editor/evakplan --calculate "$plan"
fi
exit "$status"
