#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds a fuzz target with clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs it on its corpus: the project-file
# reader's, seeded with the example projects and the regression inputs; the
# whole runs' (random_run), seeded with fuzz/run_corpus; or the merge's
# (merge: a shard's run-data.bin), seeded with fuzz/merge_corpus. The
# regression tests replay the last two.
#
# Usage: fuzz/run.sh [SECONDS] [more libFuzzer options]
#   SECONDS  how long to fuzz (default 600)
#   CRAGWEND_FUZZ_TARGET=random_run fuzz/run.sh ...  fuzzes whole runs
#   CRAGWEND_FUZZ_TARGET=merge fuzz/run.sh ...       fuzzes the merge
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
target=${CRAGWEND_FUZZ_TARGET:-project_reader}
clang++ -std=c++20 -g -O1 -ffp-contract=off -fsanitize=fuzzer $flags -I "$root/src" \
        "$here/${target}_fuzz.cpp" "$build/core/libcragwend_core.a" -o "$build/${target}_fuzz"

corpus="$build/corpus-$target"
mkdir -p "$corpus"
if [ "$target" = project_reader ]; then
  cp "$root"/examples/*.rox "$corpus/"
  cp "$root"/tests/files/data/*.rox "$corpus/" 2>/dev/null || true
  "$build/${target}_fuzz" -max_total_time="$seconds" -max_len=65536 -timeout=5 \
      -dict="$here/rox.dict" -artifact_prefix="$build/" "$@" "$corpus"
elif [ "$target" = merge ]; then
  cp "$here"/merge_corpus/* "$corpus/"
  "$build/${target}_fuzz" -max_total_time="$seconds" -max_len=131072 -timeout=10 -rss_limit_mb=4096 \
      -artifact_prefix="$build/" "$@" "$corpus"
else
  cp "$here"/run_corpus/* "$corpus/"
  "$build/${target}_fuzz" -max_total_time="$seconds" -max_len=512 -timeout=20 \
      -artifact_prefix="$build/" "$@" "$corpus"
fi
