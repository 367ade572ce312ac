#!/usr/bin/env bash
# Configures and builds everything into build/ (the game folder is build/game).
set -euo pipefail
cd "$(dirname "$0")/.."
WERROR=OFF
if [ "${CI:-}" = "true" ]; then WERROR=ON; fi
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPN_WERROR="$WERROR" >/dev/null
cmake --build build -j "$(nproc)"
