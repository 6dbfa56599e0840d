#!/usr/bin/env bash
# Sets up, builds in release mode, starts the sample service on a free loopback port and runs the app
# against it: in its window when there is a display ($DISPLAY or $WAYLAND_DISPLAY), else in scripted
# mode: type driver commands (wait, dump, tap TEXT, ...) on standard input and read the screen. The app
# home (and the sample service's database inside it) is QUILLORA_HOME, else the app's default home;
# extra arguments go to the app (e.g. --screen 375x667, --scale 2, --location 杭州). It runs in the
# caller's folder, so relative paths (QUILLORA_HOME, a script's snapshot and pick files) are the caller's.
set -euo pipefail
tree="$(cd "$(dirname "$0")/.." && pwd)"
bash "$tree/scripts/setup.sh"
# clang, as for the tests: the app that runs is the one the tests built.
bash "$tree/scripts/clang-build-dir.sh" "$tree/build-release"
cmake -S "$tree" -B "$tree/build-release" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=Release -DQUILLORA_TESTS=OFF -DQUILLORA_BENCH=OFF >/dev/null
cmake --build "$tree/build-release" --target quillora sample-service >&2
app="$tree/build-release/quillora"

home="${QUILLORA_HOME:-${XDG_DATA_HOME:-$HOME/.local/share}/quillora}"
if ! { mkdir -p "$home" 2>/dev/null && [ -d "$home" ] && [ -w "$home" ]; }; then
  # Neither the app nor the service could keep anything there: the app checks its home first and says
  # why it cannot use it, with status 2 (the address is a stand-in: the app stops before calling it).
  status=0
  "$app" --api http://127.0.0.1:9 --home "$home" --script /dev/null </dev/null || status=$?
  if [ "$status" -ne 0 ]; then exit "$status"; fi
fi
log="$(mktemp)"
# A throwaway access key for this run's photo uploads, handed to both the service and the app.
storage_key_id="$(od -An -N8 -tx1 /dev/urandom | tr -d ' \n')"
storage_key_secret="$(od -An -N15 -tx1 /dev/urandom | tr -d ' \n')"
"$tree/build-release/tools/sample-service/sample-service" --port 0 --db "$home/sample-service.db" \
  --storage-key-id "$storage_key_id" --storage-key-secret "$storage_key_secret" >"$log" 2>&1 &
service=$!
trap 'kill "$service" 2>/dev/null || true; wait "$service" 2>/dev/null || true; rm -f "$log"' EXIT

# Until it listens the service prepares its database: an older one's photos moved into bytes, a file left
# sparse compacted, which for a full photo quota takes a while. It is waited for as long as it runs.
url=""
started=$SECONDS
preparing=""
while :; do
  url="$(sed -n 's/^listening on //p' "$log")"
  [ -n "$url" ] && break
  kill -0 "$service" 2>/dev/null || break
  if [ -z "$preparing" ] && [ $((SECONDS - started)) -ge 2 ]; then
    echo "run.sh: the sample service is preparing its database..." >&2
    preparing=yes
  fi
  sleep 0.1
done
if [ -z "$url" ]; then
  echo "run.sh: the sample service did not start:" >&2
  cat "$log" >&2
  exit 1
fi
if [ -n "$preparing" ]; then echo "run.sh: its database was ready after $((SECONDS - started)) s" >&2; fi

echo "sample service on $url (its log, with the SMS codes: $log); app home $home" >&2
# Photos are stored on the sample service; their saved addresses name the bucket's host under localhost,
# which resolves to loopback.
export QUILLORA_STORAGE_ENDPOINT="$url" QUILLORA_STORAGE_BUCKET_HOST="corvastel.localhost:${url##*:}"
export QUILLORA_STORAGE_ACCESS_KEY_ID="$storage_key_id" QUILLORA_STORAGE_ACCESS_KEY_SECRET="$storage_key_secret"
status=0
scripted=""
for argument in "$@"; do [ "$argument" = "--script" ] && scripted=yes; done
if [ -z "$scripted" ] && { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; }; then
  echo "opening the window on ${WAYLAND_DISPLAY:-${DISPLAY}}; close it to stop" >&2
  "$app" --api "$url" --home "$home" "$@" || status=$?
  exit "$status"
fi
if [ -z "$scripted" ]; then
  echo "no display (neither DISPLAY nor WAYLAND_DISPLAY is set): running the scripted mode" >&2
  set -- --script - "$@"
fi
echo "commands: wait [S], advance S, tap TEXT|#TAG|@IMAGE|X,Y|link TEXT, type TEXT, swipe left|right|up|down, drag #TAG|TEXT DX DY, pick F.png|cancel, alert N, open SCREEN [KEY=VALUE|JSON], dump, snapshot F.png, quit" >&2
"$app" --api "$url" --home "$home" "$@" || status=$?
exit "$status"
