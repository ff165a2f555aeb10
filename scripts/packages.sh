# Sourced by ./play and ./check: installs what packages.txt lists and this machine lacks, builds and runs the tests.
# Each stage shows one line with its progress; all that the tools say goes to build/NAME.log, and what the failing
# tool said is shown on failure. What is said fits a terminal of 80 columns.

setup_log=build/$(basename "$0").log
mkdir -p build
# The run before keeps its log, so that a first build's is not lost to the next start.
[ ! -s "$setup_log" ] || mv -f "$setup_log" "${setup_log%.log}.previous.log"
: >"$setup_log"

# say TEXT...: says it on the standard error, its lines broken at blanks to fit 80 columns.
say() {
  fold -s -w 80 <<<"$*" | sed 's/ *$//' >&2
}

# The command that installs PACKAGE..., in lines that can be copied whole into a terminal.
install_command() {
  echo "    apt-get update && apt-get install -y --no-install-recommends \\"
  fold -s -w 70 <<<"$*" | sed 's/ *$//; s/^/        /; $!s/$/ \\/'
}

listed_packages() {
  local section
  for section in "$@"; do
    awk -v wanted="[$section]" '/^\[/ {inside = ($0 == wanted); next} inside && /^[a-z]/' packages.txt
  done
}

# What the packages of SECTION... are for, to be said before anything is installed.
purpose_of() {
  local section text=
  for section in "$@"; do
    [ -z "$text" ] || text+=", and "
    case $section in
      play) text+="to build the game with its pictures and sounds" ;;
      check) text+="to run its tests" ;;
      fuzz) text+="to build its fuzzers" ;;
    esac
  done
  echo "$text"
}

# install_packages SECTION...
install_packages() {
  if ! command -v apt-get >/dev/null || ! command -v dpkg-query >/dev/null; then
    compgen -G 'build/*/build.ninja' >/dev/null ||
      echo "This is not Debian. Spinhall needs the equivalents of:" $(listed_packages "$@") >&2
    return
  fi

  local installed missing= count section lacking sections=()
  # A package whose triggers wait for another apt run to end is in place all the same.
  installed=$(dpkg-query -W -f '${db:Status-Status} ${Package}\n' |
    awk '$1 == "installed" || $1 == "triggers-pending" || $1 == "triggers-awaited" {print $2}')
  for section in "$@"; do
    lacking=$(listed_packages "$section" | grep -vxF "$installed" || true)
    [ -z "$lacking" ] || { sections+=("$section") && missing+="$lacking"$'\n'; }
  done
  [ -n "$missing" ] || return 0
  count=$(wc -w <<<"$missing")
  local packages="$count packages"
  [ "$count" != 1 ] || packages="1 package"

  local needs="Spinhall needs $packages that this machine lacks, $(purpose_of "${sections[@]}")"
  local as_root=()
  if [ "$(id -u)" -ne 0 ] && command -v sudo >/dev/null; then
    as_root=(sudo)
  fi
  if [ "$(id -u)" -eq 0 ] || [ -n "${as_root[*]}" ]; then
    say "$needs:"
    fold -s -w 76 <<<"$(echo $missing)" | sed 's/^/    /; s/ *$//' >&2
  fi
  if [ -n "${as_root[*]}" ] && ! sudo -n true 2>/dev/null; then
    # sudo asks for a password, after all has been said; one who may not use it at all is told what to run instead.
    echo "sudo installs them as root, and may ask for your password first." >&2
    if ! sudo -v; then
      # sudo tells one who may not use it so without asking for a password, in words of its own.
      local refusal
      refusal=$(LC_ALL=C sudo -n -v 2>&1 || true)
      if [[ $refusal != *"may not run sudo"* ]]; then
        say "sudo did not take the password, so nothing was installed. Run $0 again to type it once more."
        exit 1
      fi
      as_root=()
    fi
  fi
  if [ "$(id -u)" -ne 0 ] && [ -z "${as_root[*]}" ]; then
    command -v sudo >/dev/null || say "$needs."
    echo "Only root can install them. As root, run:" >&2
    install_command $missing >&2
    echo "and then run $0 again." >&2
    exit 1
  fi

  stage "Reading the lists of packages" "${as_root[@]}" apt-get update
  local all
  all=$(apt-get install -s --no-install-recommends $missing 2>/dev/null | grep -c '^Inst ' || true)
  stage "Installing $packages with what they need, $all in all" "${as_root[@]}" \
    env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends -o APT::Status-Fd=1 $missing
}

# build PRESET [TITLE]: configures PRESET the first time and builds what is stale, in one stage.
build() {
  configure "$1"
  stage "${2:-Compiling the $1 build}" cmake --build --preset "$1"
}

# bake_and_build PRESET TITLE: the same, with the art made in a stage of its own, after its tools.
bake_and_build() {
  configure "$1"
  stage "Compiling the art's tools" cmake --build --preset "$1" --target spinhall-bake
  stage "Painting and recording the art" cmake --build --preset "$1" --target resources
  build "$1" "$2"
}

configure() {
  [ -f "build/$1/build.ninja" ] || stage "Configuring the $1 build" cmake --preset "$1" --log-level=WARNING
}

# run_logged TITLE COMMAND...: runs COMMAND with its output in the log, under one line that shows TITLE and the
# progress that the output tells. Leaves COMMAND's status in ran_status and the seconds it took in ran_seconds.
run_logged() {
  local title=$1 started=${EPOCHREALTIME//[.,]/}
  shift
  echo "== $title: $*" >>"$setup_log"
  ran_status=0
  { "$@" 2>&1 </dev/null; echo "== ended with status $?"; } | show_progress "$title" || ran_status=$?
  ran_seconds=$(((${EPOCHREALTIME//[.,]/} - started) / 1000000))
  [ ! -t 2 ] || printf '\r\033[K' >&2
}

# stage TITLE COMMAND...: runs COMMAND as run_logged does; a stage that finds nothing to do within a second leaves
# no line. On failure it shows what the failing tool said and ends the script.
stage() {
  run_logged "$@"
  if [ $ran_status = 0 ]; then
    [ $ran_seconds = 0 ] || echo "$1… done ($ran_seconds s)." >&2
    return 0
  fi
  say "$1… failed (all that was said is in $setup_log):"
  # Of a failed build, what the failing tool said comes first, whether it came before ninja's lines about it (a
  # tool that has the terminal) or after them; then ninja's line that names what failed. The command is in the log.
  awk -v stage="== $*" '$0 == stage {n = 0; next} {kept[++n] = $0} END {
      for (failed = 1; failed <= n && kept[failed] !~ /^FAILED: /; ++failed) {}
      if (failed > n) {
        for (i = n > 40 ? n - 39 : 1; i <= n; ++i) print "    " kept[i]
        exit
      }
      ninja = "^(\\[[0-9]+/[0-9]+\\] |FAILED: |ninja: )"
      for (last = failed + 1; last < n && kept[last + 1] !~ ninja; ++last) {}
      first = failed + 2
      if (first > last) {
        for (first = failed; first > 1 && kept[first - 1] !~ ninja; --first) {}
        last = failed - 1
      }
      shown = 0
      for (i = first; i <= last && shown < 60; ++i)
        if (kept[i] !~ /^Painting and recording the art: [0-9]+%$/) { print "    " kept[i]; ++shown }
      if (i <= last) print "    …"
      split(kept[failed], named, " ")
      print "    " named[1] " " named[2]
    }' "$setup_log" >&2
  exit 1
}

# run_tests ARGUMENT...: runs ctest with the arguments as run_logged does. Then come what each failed test said, in
# full, and ctest's closing lines; the log keeps all that ctest said.
run_tests() {
  local title="Running the tests"
  run_logged "$title" ctest "$@"
  if [ $ran_status = 0 ]; then
    echo "$title… done ($ran_seconds s)." >&2
  else
    say "$title… failed ($ran_seconds s; all that was said is in $setup_log):"
  fi
  awk -v stage="== $title: ctest $*" '
    $0 == stage {inside = 1; next}
    !inside {next}
    {all[++n] = $0}
    /^ *Start +[0-9]+: / {failed = 0; next}
    /^ *[0-9]+\/[0-9]+ Test +#[0-9]+: / {
      ++results
      failed = /\*\*\*/ && !/\*\*\*(Skipped|Not Run \(Disabled\))/
      if (failed) said[++m] = $0
      next
    }
    /^[0-9]+% tests passed, / {failed = 0; closing = 1}
    failed || closing {said[++m] = $0}
    END {
      if (results) for (i = 1; i <= m; ++i) print said[i]
      else for (i = 1; i <= n; ++i) print all[i]
    }' "$setup_log"
  [ $ran_status = 0 ] || exit "$ran_status"
}

# Keeps the lines of a tool's output in the log and shows on a terminal what they tell of its progress: apt's
# status lines, ninja's [DONE/ALL], the baker's percentage and ctest's tests run and failed. Ends with the tool's
# status, which comes last.
show_progress() {
  local title=$1 line progress=… shown= kind percent status=1 failures=0
  while IFS= read -r line; do
    case $line in
      dlstatus:* | pmstatus:*)
        IFS=: read -r kind _ percent _ <<<"$line"
        progress=": ${percent%%.*}%"
        [ "$kind" = pmstatus ] || progress=": downloading, ${percent%%.*}%"
        ;;
      \[[0-9]*/[0-9]*\]*) progress=${line%%]*} progress=": ${progress#[}" progress="${progress/\// of }" ;;&
      "Painting and recording the art: "*) progress=": ${line##*: }" ;;&
      *[0-9]/[0-9]*" Test "*"#"[0-9]*:*)
        [[ $line != *"***"* || $line == *"***Skipped"* || $line == *"***Not Run (Disabled)"* ]] || ((++failures))
        progress=${line%% Test *} progress=": ${progress// /}" progress="${progress/\// of }"
        [ $failures = 0 ] || progress+=", $failures failed"
        ;;&
      "== ended with status "*) status=${line##* } ;;
      *) echo "$line" >>"$setup_log" ;;
    esac
    if [ -t 2 ] && [ "$progress" != "$shown" ]; then
      printf '\r\033[K%s%s' "$title" "$progress" >&2
      shown=$progress
    fi
  done
  return "$status"
}
