#!/usr/bin/env bash
# Start-up of the app as whole processes, side by side in one run (RUNS runs each, default 20):
#   help      quillora --help
#   scripted  a scripted launch to the launch chooser (a second launch of a home that has seen the intro
#             pages: wait, advance 1, dump, quit) against the sample service
#   text      text_start, linked the same way, which only starts the HTTP library and measures a line
#             in each of the app's two weights: the first uses no launch can avoid
#   bare      bare_start, a C program that only starts and ends, linked with exactly the shared libraries
#             the scripted mode loads
# and prints each one's CPU time, wall time and peak memory, and the others against the bare start.
# It also checks that the scripted mode maps no GTK or WebKit and that bare_start and text_start link what
# quillora does. Needs a release build with the benchmarks:
#   cmake -S . -B build-release -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang \
#     -DCMAKE_BUILD_TYPE=Release -DQUILLORA_BENCH=ON
#   cmake --build build-release --target quillora sample-service bare_start text_start process_bench
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-release
app=$build/quillora
service=$build/tools/sample-service/sample-service
for program in "$app" "$service" "$build/bench/bare_start" "$build/bench/text_start" "$build/bench/process_bench"; do
  [ -x "$program" ] || {
    echo "build first: cmake --build $build --target quillora sample-service bare_start text_start process_bench" >&2
    exit 2
  }
done

work="$(mktemp -d)"
service_pid=""
trap '[ -n "$service_pid" ] && kill "$service_pid" 2>/dev/null; wait 2>/dev/null || true; rm -rf "$work"' EXIT
"$service" --port 0 --db "$work/sample.db" >"$work/service.log" 2>&1 &
service_pid=$!
url=""
for _ in $(seq 100); do url="$(sed -n 's/^listening on //p' "$work/service.log")"; [ -n "$url" ] && break; sleep 0.1; done
[ -n "$url" ] || { echo "the sample service did not start" >&2; exit 1; }

# A home that has seen the intro pages, so that each measured launch goes straight to the chooser.
printf 'wait\nswipe left\nswipe left\nswipe left\ntap GO NOW\nadvance 1\nquit\n' >"$work/first.txt"
printf 'wait\nadvance 1\nwait\ndump\nquit\n' >"$work/chooser.txt"
env -u DISPLAY -u WAYLAND_DISPLAY "$app" --api "$url" --home "$work/home" --script "$work/first.txt" >/dev/null
env -u DISPLAY -u WAYLAND_DISPLAY "$app" --api "$url" --home "$work/home" --script "$work/chooser.txt" |
  grep -q '\[Button\] 游客访问' || { echo "the scripted launch did not reach the chooser" >&2; exit 1; }

libraries() { ldd "$1" | awk '{ print $1 }' | grep -v '^linux-vdso' | sort; }
for program in bare_start text_start; do
  if ! diff <(libraries "$app") <(libraries "$build/bench/$program") >"$work/libraries.diff"; then
    echo "note: $program does not link exactly what quillora links:" >&2
    cat "$work/libraries.diff" >&2
  fi
done
echo "shared libraries of quillora: $(libraries "$app" | wc -l), of them GTK or WebKit: $(libraries "$app" | grep -ciE 'gtk|webkit' || true)"

"$build/bench/process_bench" "${RUNS:-20}" \
  help "$app --help" \
  scripted "$app --api $url --home $work/home --script $work/chooser.txt" \
  text "$build/bench/text_start" \
  bare "$build/bench/bare_start"
