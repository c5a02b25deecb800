#!/usr/bin/env bash
# Builds a fuzzer with clang (libFuzzer, ASan, UBSan) and runs it on its seed
# corpus: bash scripts/fuzz.sh [seconds, default 600] [feed|opml]
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
"$ROOT/scripts/setup.sh"
command -v clang++ >/dev/null || apt-get install -y -q clang
BUILD="${QUILLFEED_FUZZ_BUILD:-$ROOT/../quillfeed-fuzz}"
if [ ! -f "$BUILD/build.ninja" ]; then
    CC=clang CXX=clang++ cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DQUILLFEED_BUILD_FUZZ=ON -DQUILLFEED_BUILD_APP=OFF -DQUILLFEED_BUILD_TESTS=OFF \
        -DQUILLFEED_BUILD_BENCH=OFF
fi
# Which fuzzer: "feed" (the feed round trip, seeds in fuzz/corpus) or "opml"
# (an OPML group through the tree file, seeds in tests/fixtures/opml).
case "${2:-feed}" in
    feed) TARGET=feed_roundtrip_fuzzer; SEEDS="$ROOT/fuzz/corpus" ;;
    opml) TARGET=opml_tree_fuzzer; SEEDS="$ROOT/tests/fixtures/opml" ;;
    *) echo "usage: $0 [seconds] [feed|opml]" >&2; exit 2 ;;
esac
cmake --build "$BUILD" -j2 --target "$TARGET"
WORK="$BUILD/corpus-$TARGET"
mkdir -p "$WORK"
cd "$BUILD"
exec "./fuzz/$TARGET" -max_total_time="${1:-600}" -max_len=65536 -rss_limit_mb=4096 \
    "$WORK" "$SEEDS"
