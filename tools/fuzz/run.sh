#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UBSan) and runs them.
#   tools/fuzz/run.sh build                      build every target into build-fuzz/
#   tools/fuzz/run.sh run [target|all] [seconds] build, then fuzz each for that long (60)
#   tools/fuzz/run.sh smoke <target> [seconds]   run one built target on a scratch copy of
#                                                its seeds (20 s); what CI runs
# Targets: one per tools/fuzz/fuzz_<target>.cpp. A crash, a broken property or a
# slow input stops the run and is written to build-fuzz/crashes/<target>/.
set -euo pipefail
cd "$(dirname "$0")/../.."
SRC="$PWD"
BUILD="${ORV_FUZZ_BUILD:-$SRC/build-fuzz}"
mapfile -t TARGETS < <(cd tools/fuzz && ls fuzz_*.cpp | sed 's/^fuzz_//; s/\.cpp$//')
SAN="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"

build() {
  local launcher=()
  if command -v ccache >/dev/null; then launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
  cmake -S "$SRC" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORV_FUZZ=ON "${launcher[@]}" \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_CXX_FLAGS="$SAN -fsanitize=fuzzer-no-link -gline-tables-only -O1" >/dev/null
  cmake --build "$BUILD" --target fuzz_all -j"$(nproc)"
}

# fuzz <target> <seconds> <corpus folder>
fuzz() {
  local target=$1 seconds=$2 corpus=$3
  local dirs=("$corpus")
  mkdir -p "$corpus" "$BUILD/crashes/$target"
  cp -n "$SRC/tools/fuzz/seeds/$target/"* "$corpus/" 2>/dev/null || true
  # Inputs that once failed are read on every run, never written to.
  if [ -d "$SRC/tools/fuzz/regressions/$target" ]; then dirs+=("$SRC/tools/fuzz/regressions/$target"); fi
  ASAN_OPTIONS=detect_leaks=0 "$BUILD/bin/fuzz_$target" -max_total_time="$seconds" -max_len=4096 \
    -timeout=10 -rss_limit_mb=4096 -print_final_stats=1 \
    -artifact_prefix="$BUILD/crashes/$target/" "${dirs[@]}"
}

case "${1:-run}" in
  build)
    build
    ;;
  run)
    build
    which="${2:-all}" seconds="${3:-60}"
    if [ "$which" = all ]; then set -- "${TARGETS[@]}"; else set -- "$which"; fi
    for t in "$@"; do fuzz "$t" "$seconds" "$BUILD/corpus/$t"; done
    ;;
  smoke)
    target="${2:?target}"
    scratch=$(mktemp -d)
    trap 'rm -rf "$scratch"' EXIT
    fuzz "$target" "${3:-20}" "$scratch"
    ;;
  *)
    echo "usage: $0 build | run [target|all] [seconds] | smoke <target> [seconds]" >&2
    exit 2
    ;;
esac
