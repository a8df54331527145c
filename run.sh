#!/usr/bin/env bash
# Installs what is missing, builds a release and plays the game. With no display it plays the
# levels headlessly with their stored solutions and saves a screenshot.
set -euo pipefail
cd "$(dirname "$0")"
tools/install_deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILLORY_TESTS=OFF >/dev/null
cmake --build build/release -j "$(nproc)" --target quillory
bin=build/release/quillory
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$bin" "$@"
fi
shot="${TMPDIR:-/tmp}/quillory-headless.png"
echo "No display found: playing headlessly with the stored solution."
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$bin" --offscreen --autoplay --run-seconds 12 --screenshot "$shot" "$@"
echo "Screenshot of the last frame: $shot"
