#!/usr/bin/env bash
# The architecture's rules, checked over src/; fails with every finding listed:
#   layers     an include points down or sideways only as docs/ARCHITECTURE.md allows:
#              platform <- core <- practice <- catalogue <- home; review uses practice; account uses
#              core; the platform uses no app code; src/app (the executables) may use them all;
#   timers     app code schedules through a timer group it owns (TimerGroup, a screen's after()), never
#              on the run loop itself: no RunLoop::main() outside src/platform and src/app but to read
#              the clock (RunLoop::main().now());
#   records    screens read and write records through RecordStore, not through AppUtils's record
#              names, which stay only as thin forwarders in src/core/AppUtils.*.
set -euo pipefail
cd "$(dirname "$0")/.."

status=0
fail() {
  echo "architecture-checks: $1" >&2
  status=1
}

# The folders of src/ that each folder's includes may name.
declare -A allowed=(
  [platform]="platform"
  [core]="platform core"
  [practice]="platform core practice"
  [catalogue]="platform core practice catalogue"
  [home]="platform core practice catalogue home"
  [review]="platform core practice review"
  [account]="platform core account"
)
layers="platform core practice catalogue home review account app"

for layer in "${!allowed[@]}"; do
  [ -d "src/$layer" ] || continue
  while IFS=: read -r file line include; do
    [[ $include =~ \"([^/\"]+)/ ]] || continue
    target=${BASH_REMATCH[1]}
    case " $layers " in *" $target "*) ;; *) continue ;; esac  # not an app folder
    case " ${allowed[$layer]} " in
      *" $target "*) ;;
      *) fail "$file:$line: $layer includes $target (${include#"${include%%[![:space:]]*}"}): $layer may use only ${allowed[$layer]}" ;;
    esac
  done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^/"]+/' "src/$layer" --include='*.h' --include='*.cpp' || true)
done

while IFS= read -r finding; do
  fail "$finding: schedules on the run loop itself; use a TimerGroup (a screen's after(), scheduleTimer())"
done < <(grep -rnE 'RunLoop::main\(\)' src --include='*.h' --include='*.cpp' |
  grep -vE '^src/(platform|app)/' | grep -vE 'RunLoop::main\(\)\.now\(\)' || true)

record_names='(getConfigureWithName|setConfigure|removeConfigureWithName)'
record_members='(baseDic|mainInfo|subjectsArray|baseUserInfo|setBaseDic|setMainInfo|setSubjectsArray|setBaseUserInfo)'
while IFS= read -r finding; do
  fail "$finding: reads a record through AppUtils; read it through RecordStore::shared()"
done < <(grep -rnE "AppUtils::$record_names\(|(sharedAppUtils\(\)|\butils\(?\)?)\.$record_members\(" src \
  --include='*.h' --include='*.cpp' | grep -vE '^src/core/AppUtils\.(h|cpp):' || true)

exit $status
