#!/usr/bin/env bash
# Measures the CPU time the app's window process uses while idle: the app in its window on a private
# Xvfb display against the sample service, left SETTLE seconds (default 5) to settle on the intro pages,
# then its user and system time over 10 idle seconds (goal: under 0.1 s) and how often its main thread
# woke. Needs a release build (scripts/run.sh makes one); arguments go to the app (e.g. --scale 2).
set -euo pipefail
cd "$(dirname "$0")/.."
app=build-release/quillora
service=build-release/tools/sample-service/sample-service
[ -x "$app" ] && [ -x "$service" ] || { echo "build first: cmake --build build-release --target quillora sample-service" >&2; exit 2; }

work="$(mktemp -d)"
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; wait 2>/dev/null || true; rm -rf "$work"' EXIT

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(tr -d '\n' <"$work/display")"

"$service" --port 0 --db "$work/sample.db" >"$work/service.log" 2>&1 &
pids+=($!)
url=""
for _ in $(seq 100); do url="$(sed -n 's/^listening on //p' "$work/service.log")"; [ -n "$url" ] && break; sleep 0.1; done

"$app" --api "$url" --home "$work/home" "$@" &
app_pid=$!
pids+=($app_pid)
sleep "${SETTLE:-5}"

ticks() { awk '{ print $14 + $15 }' "/proc/$app_pid/stat"; }
# The main thread's context switches: each is a wake-up of the run loop (or of GTK, or of WebKit).
switches() { awk '/ctxt_switches/ { n += $2 } END { print n }' "/proc/$app_pid/status"; }
before=$(ticks)
wakes=$(switches)
sleep 10
after=$(ticks)
wakes=$(( $(switches) - wakes ))
hz=$(getconf CLK_TCK)
awk -v t=$((after - before)) -v hz="$hz" 'BEGIN { printf "idle CPU time over 10 s: %.3f s\n", t / hz }'
echo "main thread wake-ups over 10 s: $wakes"
