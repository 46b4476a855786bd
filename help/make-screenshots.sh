#!/usr/bin/env bash
# Takes the guide's pictures of the real windows (offscreen, Russian number
# format) and writes them into help/ru/images. Run it after changing a window
# and commit the pictures with the change.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja >/dev/null
cmake --build "$build" --target help_screenshots
QT_QPA_PLATFORM=offscreen LC_ALL=ru_RU.UTF-8 \
    "$build/help/help_screenshots" "$PWD" "$PWD/help/ru/images"
echo "make-screenshots: pictures written to help/ru/images"
