#!/usr/bin/env bash
# Builds the project-file reader's fuzz target with clang, libFuzzer,
# AddressSanitizer and UndefinedBehaviorSanitizer, and runs it on a corpus
# seeded with the example projects and the regression inputs.
#
# Usage: fuzz/run.sh [SECONDS] [more libFuzzer options]
#   SECONDS  how long to fuzz (default 600)
# Findings (crash-*, timeout-*, slow-unit-*) are written to build-fuzz/.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
build=${CRAGWEND_FUZZ_BUILD:-"$root/build-fuzz"}
seconds=${1:-600}
shift || true
flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined"

cmake -S "$root" -B "$build/core" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCRAGWEND_GUI=OFF -DCRAGWEND_TESTS=OFF -DCRAGWEND_BENCH=OFF \
      -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link $flags" >/dev/null
cmake --build "$build/core" --target cragwend_core -j "$(nproc)"
clang++ -std=c++20 -g -O1 -ffp-contract=off -fsanitize=fuzzer $flags -I "$root/src" \
        "$here/project_reader_fuzz.cpp" "$build/core/libcragwend_core.a" -o "$build/project_reader_fuzz"

mkdir -p "$build/corpus"
cp "$root"/examples/*.rox "$build/corpus/"
cp "$root"/tests/files/data/*.rox "$build/corpus/" 2>/dev/null || true
"$build/project_reader_fuzz" -max_total_time="$seconds" -max_len=65536 -timeout=5 \
    -dict="$here/rox.dict" -artifact_prefix="$build/" "$@" "$build/corpus"
