#!/usr/bin/env bash
# Builds the settings fuzz target with clang (libFuzzer, AddressSanitizer, UBSan) into
# build-fuzz/ and runs it for a bounded time.
#   tools/fuzz/run.sh [seconds]        (default 60)
# Crashing inputs land in build-fuzz/crashes/; each one becomes a regression case.
set -euo pipefail
cd "$(dirname "$0")/../.."
SECONDS_TO_RUN="${1:-60}"
BUILD="$PWD/build-fuzz"
SAN="-fsanitize=address,undefined -fno-sanitize-recover=undefined -g -O1"

cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS="$SAN -fsanitize=fuzzer-no-link" >/dev/null
cmake --build "$BUILD" --target orvcore

QT_FLAGS=$(pkg-config --cflags --libs Qt5Core Qt5Gui Qt5Network Qt5Qml Qt5Concurrent)
clang++ -std=c++17 -fPIC $SAN -fsanitize=fuzzer \
  -Icore/settings -Icore/models -Icore/os -Icore/api -Ishell/log \
  tools/fuzz/fuzz_settings.cpp \
  "$BUILD/core/liborvcore.a" "$BUILD/shell/liborvlog.a" \
  $QT_FLAGS -lqt5keychain -o "$BUILD/fuzz_settings"

mkdir -p "$BUILD/corpus" "$BUILD/crashes"
cp -n tools/fuzz/seeds/* "$BUILD/corpus/" 2>/dev/null || true
"$BUILD/fuzz_settings" -max_total_time="$SECONDS_TO_RUN" -max_len=4096 -timeout=10 \
  -artifact_prefix="$BUILD/crashes/" "$BUILD/corpus"
