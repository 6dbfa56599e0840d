#!/usr/bin/env bash
# scripts/architecture-checks.sh [--layers | --deps] [BUILD_DIR]: the architecture's rules, checked over
# src/ (and, for the layers, the layers of tools/); fails with every finding listed. BUILD_DIR (default
# build-test) is a configured build dir: its layers.txt is the layer table. With --layers only the first
# rule, from the includes as written (the build checks it before it compiles a layer); with --deps only the
# first rule again, from what the compiler read (a test of the test command runs it after the build).
#   layers     a file of a layer (a library of src/ or tools/) includes only headers of its own library and
#              of the libraries it links: the table CMake writes from the links (BUILD_DIR/layers.txt). The
#              compiler already refuses any other header spelt from an include root ("core/X.h",
#              <core/X.h>); this also catches what it cannot, a header found beside the including file
#              ("../catalogue/X.h") or through a link ("core/../catalogue/X.h"), a file of no layer outside
#              src/ ("../../tests/X.h"), a layer given all of src/ as an include root, a file of src/ in
#              no layer (its headers would be compiled by none), and a C or C++ file of src/ or tools/ of a
#              kind no library compiles (a source is .cpp, a header .h or .hpp).
#              The includes as written miss a header named by a macro, an include after a comment on its
#              line and one continued onto the next line: --deps reads the headers each object of a layer
#              read, from Ninja's dependency log (ninja -t deps), and checks them against the same table,
#              wherever the build dir lies.
#              Each header is compiled on its own in its layer's library (cmake/QuilloraLayers.cmake), so
#              the log holds what it reads even when only a higher layer's objects read it;
#   timers     app code schedules through a timer group it owns (TimerGroup, a screen's after()), never
#              on the run loop itself: outside src/platform and src/app, every RunLoop::main() only reads
#              the clock (RunLoop::main().now());
#   records    screens read and write records through RecordStore, not through AppUtils's record
#              names, which stay only as thin forwarders in src/core/AppUtils.*: neither called on
#              AppUtils::sharedAppUtils() nor on any reference or pointer to an AppUtils.
set -euo pipefail
cd "$(dirname "$0")/.."

status=0
fail() {
  echo "architecture-checks: $1" >&2
  status=1
}

only=""
case "${1:-}" in --layers | --deps)
  only=${1#--}
  shift
  ;;
esac
build=${1:-build-test}
table=$build/layers.txt
if [ ! -f "$table" ]; then
  echo "architecture-checks: no layer table $table: configure the build dir first (cmake -S . -B ${1:-build-test})" >&2
  exit 2
fi

# --- layers ---------------------------------------------------------------------------------------------
declare -A folder_of allowed folder_of_file
folders=() files=()
while read -r kind name rest; do
  [ "$kind" = library ] || continue
  folder_of[$name]=$rest
  folders+=("$rest")
done <"$table"
while read -r kind name rest; do
  case $kind in
  file)
    folder_of_file[$rest]=${folder_of[$name]}
    files+=("$rest")
    ;;
  sees)
    IFS=';' read -ra dirs <<<"$rest"
    seen=""
    for dir in "${dirs[@]}"; do
      if [[ $dir =~ /layers/([^/]+)(/src)?$ ]] && [ -n "${folder_of[${BASH_REMATCH[1]}]:-}" ]; then
        seen+=" ${folder_of[${BASH_REMATCH[1]}]}"
      elif [ "$dir" = "$PWD/src" ] || [ "$dir" = "$PWD" ]; then
        fail "$table: ${folder_of[$name]} ($name) is compiled with all of $dir as an include root: a layer links only layers"
      fi
    done
    allowed[${folder_of[$name]}]="$seen "
    ;;
  esac
done <"$table"
# Longest first, so that a file of src/app/window belongs to src/app/window, not to src/app.
mapfile -t folders < <(printf '%s\n' "${folders[@]}" | awk '{ print length, $0 }' | sort -rn | cut -d' ' -f2-)

# normalised PATH: PATH with "." and ".." taken out as written (the tree has no links of its own).
normalised() {
  local part parts=() IFS=/
  set -f
  for part in $1; do
    case $part in
    "" | .) ;;
    ..) if [ ${#parts[@]} -gt 0 ] && [ "${parts[-1]}" != .. ]; then unset 'parts[-1]'; else parts+=(..); fi ;;
    *) parts+=("$part") ;;
    esac
  done
  set +f
  path="${parts[*]}"
}
# folder_for PATH: the folder of the layer PATH belongs to, or nothing.
declare -A folder_of_path
folder_for() {
  folder=${folder_of_path[$1]-}
  [ -n "${folder_of_path[$1]+set}" ] && return
  folder=${folder_of_file[$1]-}
  local f
  if [ -z "$folder" ]; then
    for f in "${folders[@]}"; do
      case $1 in "$f"/*) folder=$f && break ;; esac
    done
  fi
  folder_of_path[$1]=$folder
}
# check_read WHERE FILE TARGET SPELT [NOTE]: fails when FILE, a file of a layer, reads TARGET, a file of the
# tree (SPELT as the finding names it), from a layer its own does not link, or from no layer outside src/
# (a file of src/ in no layer is a finding of its own, below). A file since removed (an object the build
# still keeps) reads nothing.
check_read() {
  local from
  folder_for "$2"
  from=$folder
  folder_for "$3"
  if [ -z "$from" ] || [ ! -f "$2" ]; then return; fi
  if [ -z "$folder" ]; then
    [[ $3 == src/* ]] || fail "$1: includes $4, a file of no layer${5:-}: a layer includes only headers of the layers it links"
    return
  fi
  case "${allowed[$from]:-}" in
  *" $folder "*) ;;
  *) fail "$1: layers: $from includes $4 ($folder)${5:-}: $from may include only${allowed[$from]% }, the folders of the libraries it links" ;;
  esac
}

# The outermost folders, so that grep reads each file once.
outermost=()
for f in "${folders[@]}"; do
  inner=""
  for g in "${folders[@]}"; do
    case $f in "$g"/*) inner=yes ;; esac
  done
  [ -n "$inner" ] || outermost+=("$f")
done

if [ "$only" != deps ]; then
  # A C or C++ file of src/ or tools/ is of a kind the build compiles: the libraries take sources .cpp, and
  # headers .h and .hpp (each compiled on its own in its layer); a file of any other kind is compiled by
  # none, and the checks of what it includes would not see it.
  while IFS= read -r stray; do
    fail "$stray: a C or C++ file of a kind no library compiles: a header is .h or .hpp, a source .cpp"
  done < <(find src tools -type f -regextype posix-extended \
    -iregex '.*\.(c|cc|cp|cxx|c\+\+|cppm|ixx|h|hh|hxx|h\+\+|hpp|ipp|tpp|txx|inc|inl|tcc|icc)$' \
    ! -name '*.h' ! -name '*.hpp' ! -name '*.cpp' 2>/dev/null | sort)
  # Every file of src/ belongs to a layer: a header of no layer would be compiled by none.
  while IFS= read -r loose; do
    folder_for "$loose"
    [ -n "$folder" ] || fail "$loose: a file of src/ in no layer: each lies in a library's folder (or is linked into its root)"
  done < <(find src -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' \) | sort)
fi

include_line='^([^:]+):([0-9]+):[[:space:]]*#[[:space:]]*include[[:space:]]*([<"])([^>"]+)[>"]'
while IFS= read -r finding; do
  [[ $finding =~ $include_line ]] || continue
  file=${BASH_REMATCH[1]} line=${BASH_REMATCH[2]} quote=${BASH_REMATCH[3]} name=${BASH_REMATCH[4]}
  target=""
  if [ "$quote" = '"' ]; then
    normalised "${file%/*}/$name"
    [ -f "$path" ] && target=$path
  fi
  if [ -z "$target" ]; then
    normalised "$name"
    if [ -f "src/$path" ]; then
      target=src/$path
    else # a header of a layer of tools/, spelt from the top, or a system header, or one that is not there
      folder_for "$path"
      if [ -z "$folder" ] || [ ! -f "$path" ]; then continue; fi
      target=$path
    fi
  fi
  check_read "$file:$line" "$file" "$target" "$quote$name${quote/</>}"
done < <(if [ "$only" != deps ] && [ ${#outermost[@]} -gt 0 ]; then
  grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' "${outermost[@]}" "${files[@]}" --include='*.h' \
    --include='*.hpp' --include='*.cpp' --include='*.cc' --include='*.inl' || true
fi)

# What each object of a layer read, as "SOURCE<tab>FILE" lines: FILE as the compiler named it (relative
# to the build dir, or absolute), files of the system left out: an absolute FILE counts when it lies in the
# checkout or in the build dir, wherever that is (the layers' include roots and the header units are there). CMake names an object
# DIR/CMakeFiles/TARGET.dir/SOURCE.o, SOURCE relative to the target's folder DIR; a header's own unit
# (quillora_layer_header_units) is DIR/CMakeFiles/TARGET.dir/header-units/HEADER.cpp.o, and what it read
# is the header's. Ninja lists only the objects the build makes now (not those of a removed source or of a
# unit a header has no more), and a record it marks stale (its object gone or made outside this build)
# says nothing of the sources as they are.
compiler_reads() {
  (cd "$build" && ninja -t deps) | awk -v roots="$(pwd -P)/ $(cd "$build" && pwd -P)/ $(cd "$build" && pwd -L)/" \
    -v layers="${folders[*]} ${files[*]}" '
    BEGIN { count = split(layers, layer, " "); rootCount = split(roots, root, " ") }
    function ours(path, i) {
      if (substr(path, 1, 1) != "/") return 1
      for (i = 1; i <= rootCount; i++) if (index(path, root[i]) == 1) return 1
      return 0
    }
    function of_a_layer(path, i) {
      for (i = 1; i <= count; i++) if (path == layer[i] || index(path, layer[i] "/") == 1) return 1
      return 0
    }
    /^[^ ]/ {
      source = ""
      if ($NF == "(VALID)" && match($1, /CMakeFiles\/[^\/]+\.dir\/.+\.o:$/)) {
        object = substr($1, RSTART, RLENGTH - 3)
        sub(/^CMakeFiles\/[^\/]+\.dir\//, "", object)
        if (sub(/^header-units\//, "", object)) sub(/\.cpp$/, "", object)
        object = substr($1, 1, RSTART - 1) object
        if (of_a_layer(object)) source = object
      }
      next
    }
    source != "" && NF && ours($1) { print source "\t" $1 }'
}

if [ "$only" = deps ]; then
  if [ ! -f "$build/build.ninja" ]; then
    echo "architecture-checks: --deps reads Ninja's dependency log: configure $build with -G Ninja" >&2
    exit 2
  fi
  mapfile -t reads < <(compiler_reads)
  # Every file as its real path. Ninja takes ".." out of what it logs as written, so a header reached
  # through a link of an include root and ".." ("core/../catalogue/X.h") is logged as
  # BUILD/layers/NAME/catalogue/X.h, which is not there: each link mirrors its own path in the tree, so
  # BUILD/layers/NAME/PATH is the tree's PATH.
  root=$(pwd -P)
  build_real=$(realpath "$build")
  mapfile -t named < <(printf '%s\n' "${reads[@]}" | cut -f2 | sort -u)
  mapfile -t real < <(cd "$build" && printf '%s\n' "${named[@]}" | xargs -r -d '\n' realpath -m --)
  declare -A real_of
  for i in "${!named[@]}"; do
    target=${real[$i]}
    if [[ $target == "$build_real"/layers/*/* ]]; then
      target=${target#"$build_real"/layers/*/}
      target=$root/$target
    fi
    real_of[${named[$i]}]=$target
  done
  for read in "${reads[@]}"; do
    source=${read%%$'\t'*} target=${real_of[${read#*$'\t'}]}
    case $target in
    "$build_real"/*) continue ;; # the build's own files: precompiled headers, generated sources
    "$root"/*) ;;
    *) continue ;;
    esac
    target=${target#"$root"/}
    check_read "$source" "$source" "$target" "$target" ", which the compiler read"
  done
  exit $status
fi
[ "$only" = layers ] && exit $status

# --- timers ---------------------------------------------------------------------------------------------
# Every RunLoop::main() on the line counts: reading the clock once does not let a line also schedule.
while IFS= read -r finding; do
  fail "$finding: schedules on the run loop itself; use a TimerGroup (a screen's after(), scheduleTimer())"
done < <(grep -rnE 'RunLoop[[:space:]]*::[[:space:]]*main\b' src --include='*.h' --include='*.cpp' |
  grep -vE '^src/(platform|app)/' |
  awk '{ rest = $0; sub(/^[^:]*:[0-9]*:/, "", rest)
         gsub(/RunLoop[[:space:]]*::[[:space:]]*main[[:space:]]*\([[:space:]]*\)[[:space:]]*\.[[:space:]]*now[[:space:]]*\([[:space:]]*\)/, "", rest)
         if (rest ~ /RunLoop[[:space:]]*::[[:space:]]*main/) print }' || true)

# --- records --------------------------------------------------------------------------------------------
record_statics='getConfigureWithName|setConfigure|removeConfigureWithName'
record_members="baseDic|mainInfo|subjectsArray|baseUserInfo|setBaseDic|setMainInfo|setSubjectsArray|setBaseUserInfo|$record_statics"
while IFS= read -r finding; do
  fail "$finding: reads a record through AppUtils; read it through RecordStore::shared()"
done < <(grep -rnE "AppUtils[[:space:]]*::[[:space:]]*($record_statics)\b" src --include='*.h' --include='*.cpp' |
  grep -vE '^src/core/AppUtils\.(h|cpp):' || true)
# The names an AppUtils goes by in a file and its header: sharedAppUtils(), and every variable, member,
# parameter or function declared as an AppUtils reference or pointer or bound to sharedAppUtils().
ident='[A-Za-z_][A-Za-z0-9_]*'
declared_type="^AppUtils[[:space:]]*(const[[:space:]]*)?[&*][[:space:]]*(const[[:space:]]*)?($ident)$"
declared_bound="^($ident)[[:space:]]*[{=]"
declare -A names
while IFS= read -r declared; do
  file=${declared%%:*} name=${declared#*:}
  if [[ $name =~ $declared_type ]]; then
    name=${BASH_REMATCH[3]}
  elif [[ $name =~ $declared_bound ]]; then
    name=${BASH_REMATCH[1]}
  fi
  names[${file%.*}]+=" $name "
done < <(grep -roE "AppUtils[[:space:]]*(const[[:space:]]*)?[&*][[:space:]]*(const[[:space:]]*)?${ident}|${ident}[[:space:]]*[{=][[:space:]]*&?[[:space:]]*(AppUtils::)?sharedAppUtils\(\)" \
  src --include='*.h' --include='*.cpp' || true)
call="^([^:]+):([0-9]+):($ident)[[:space:]]*(\([[:space:]]*\))?[[:space:]]*(\.|->)[[:space:]]*($record_members)[[:space:]]*\("
while IFS= read -r finding; do
  [[ $finding =~ $call ]] || continue
  file=${BASH_REMATCH[1]} name=${BASH_REMATCH[3]}
  [[ $file =~ ^src/core/AppUtils\.(h|cpp)$ ]] && continue
  case "${names[${file%.*}]:-} sharedAppUtils " in
  *" $name "*) fail "$finding: reads a record through AppUtils; read it through RecordStore::shared()" ;;
  esac
done < <(grep -rnoE "\b${ident}[[:space:]]*(\([[:space:]]*\))?[[:space:]]*(\.|->)[[:space:]]*($record_members)[[:space:]]*\(" src \
  --include='*.h' --include='*.cpp' || true)

exit $status
