#!/usr/bin/env bash
# Builds the fuzz targets into build/fuzz (clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs them all at once for SECONDS each (default 300).
# Usage: tools/fuzz/run.sh [SECONDS] [TARGET...]   (targets: record level remote_config replay
# art_manifest). Each target's log is build/fuzz/<target>.log; a crashing input is written to
# build/fuzz/findings/<target>/ and can be replayed with build/fuzz/fuzz_<target> FILE.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-300}
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(record level remote_config replay art_manifest)

tools/install_deps.sh
if ! command -v clang++ >/dev/null; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends clang >/dev/null
fi
cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1" -DQUILLORY_FUZZ=ON -DQUILLORY_TESTS=OFF \
    -DQUILLORY_BENCH=OFF >/dev/null
cmake --build build/fuzz -j "${QUILLORY_JOBS:-$(nproc)}" --target "${targets[@]/#/fuzz_}"

# The shipped content seeds the level and manifest corpora.
mkdir -p build/fuzz/corpus/level build/fuzz/corpus/art_manifest
cp content/levels/*.json build/fuzz/corpus/level/
cp content/art/manifest.json build/fuzz/corpus/art_manifest/

pids=()
for t in "${targets[@]}"; do
  mkdir -p "build/fuzz/corpus/$t" "build/fuzz/findings/$t"
  seeds=()
  [ -d "tools/fuzz/seeds/$t" ] && seeds=("tools/fuzz/seeds/$t")
  nice "build/fuzz/fuzz_$t" -max_total_time="$seconds" -dict=tools/fuzz/json.dict \
      -timeout=10 -artifact_prefix="build/fuzz/findings/$t/" -print_final_stats=1 \
      "build/fuzz/corpus/$t" "${seeds[@]}" >"build/fuzz/$t.log" 2>&1 &
  pids+=($!)
done
status=0
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
for t in "${targets[@]}"; do
  figure() { grep -o "stat::$1: *[0-9]*" "build/fuzz/$t.log" | grep -o '[0-9]*$' || echo "?"; }
  found=$(find "build/fuzz/findings/$t" -type f | wc -l)
  echo "$t: $(figure number_of_executed_units) executions, $(figure average_exec_per_sec) exec/s," \
      "$found findings (build/fuzz/$t.log)"
done
exit $status
