# One short line per stage for the tools that install, build and test; everything the
# commands print goes to one log file, named at the end. A build shows its
# percentage (make's "[ 45%]", ninja's "[12/345]", ctest's "12/345 Test #..."): in place
# on a terminal, every 10 % elsewhere (a CI log). A failed stage prints the end of the log
# and exits with the command's status. Sourced by the tools, from the top of the tree.

progress_log=""
progress_fd=""
progress_mark=0  # the log's line count when the current stage began

# progress_open NAME: the log is build/logs/NAME-YYYYmmdd-HHMMSS.log.
progress_open() {
  mkdir -p build/logs
  progress_log="build/logs/$1-$(date +%Y%m%d-%H%M%S).log"
  exec {progress_fd}>>"$progress_log"
}

# progress_begin LABEL COMMAND...: marks where the stage's lines start in the log.
progress_begin() {
  progress_mark=$(wc -l < "$progress_log")
  echo "== $*" >&"$progress_fd"
}

# progress_fail LABEL STATUS: the end of the stage's lines in the log, then exit STATUS.
progress_fail() {
  local first total
  first=$(tail -n +"$((progress_mark + 2))" "$progress_log" | grep -n -m1 -E '(^|: )(fatal )?error:' | cut -d: -f1 || true)
  total=$(($(wc -l < "$progress_log") - progress_mark - 1))
  # A compiler's first error scrolls out of the last lines behind a long template trail.
  if [ -n "$first" ] && ((first <= total - 40)); then
    echo "$1: the first error:"
    tail -n +"$((progress_mark + 1 + first))" "$progress_log" | head -n 5
  fi
  echo "$1: failed (exit $2); the last lines of the log:"
  tail -n +"$((progress_mark + 1))" "$progress_log" | tail -n 40
  echo "full log: $progress_log"
  exit "$2"
}

# progress_stage LABEL COMMAND...: runs COMMAND with its output in the log.
progress_stage() {
  local label=$1 start=$SECONDS status=0
  shift
  progress_begin "$label:" "$@"
  "$@" >&"$progress_fd" 2>&1 || status=$?
  [ "$status" -eq 0 ] || progress_fail "$label" "$status"
  echo "$label: done ($((SECONDS - start)) s)"
}

# Reads a command's output into the log and shows the percentage it reports.
progress_filter() {
  local label=$1 line n shown=0 tty=0
  [ -t 1 ] && tty=1
  while IFS= read -r line; do
    printf '%s\n' "$line" >&"$progress_fd"
    if [[ $line =~ ^\[\ *([0-9]+)%\] ]]; then
      n=${BASH_REMATCH[1]}
    elif [[ $line =~ ^\[([0-9]+)/([0-9]+)\] ]] || [[ $line =~ ^\ *([0-9]+)/([0-9]+)\ +Test\ +# ]]; then
      n=$((BASH_REMATCH[1] * 100 / BASH_REMATCH[2]))
    else
      continue
    fi
    if [ $tty -eq 1 ]; then
      ((n > shown)) && printf '\r%s: %d %%' "$label" "$n" && shown=$n
    elif ((n >= shown + 10)); then
      shown=$((n / 10 * 10))
      echo "$label: $n %"
    fi
  done
  [ $tty -eq 1 ] && ((shown > 0)) && printf '\r\033[K'
  return 0
}

# progress_percent LABEL COMMAND...: as progress_stage, with the percentage on the way.
progress_percent() {
  local label=$1 start=$SECONDS status=0
  shift
  progress_begin "$label:" "$@"
  "$@" 2>&1 | progress_filter "$label" || status=${PIPESTATUS[0]}
  [ "$status" -eq 0 ] || progress_fail "$label" "$status"
  echo "$label: done ($((SECONDS - start)) s)"
}

# progress_install PURPOSE...: installs what tools/deps lists for them and is missing.
progress_install() {
  local missing
  missing=$(tools/deps --missing "$@" | tr '\n' ' ')
  if [ -z "$missing" ]; then
    echo "installing: nothing is missing"
    return 0
  fi
  echo "installing: ${missing% }"
  progress_stage installing tools/deps "$@"
}

# progress_tests LABEL COMMAND...: runs ctest. On a failure it prints what each failed
# test printed and ctest's closing lines; last, always, "tests: P passed, F failed".
progress_tests() {
  local label=$1 start=$SECONDS status=0 summary passed=0 failed=0
  shift
  progress_begin "$label:" "$@"
  "$@" 2>&1 | progress_filter "$label" || status=${PIPESTATUS[0]}
  summary=$(tail -n +"$((progress_mark + 1))" "$progress_log" | grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' | tail -1 || true)
  if [[ $summary =~ ([0-9]+)\ tests?\ failed\ out\ of\ ([0-9]+) ]]; then
    failed=${BASH_REMATCH[1]}
    passed=$((BASH_REMATCH[2] - failed))
  elif [ "$status" -eq 0 ]; then
    status=1  # ctest found no test: a run that tested nothing has not passed
  fi
  if [ "$status" -ne 0 ]; then
    # What each failed test printed: from its "***Failed" line to the next test's line.
    tail -n +"$((progress_mark + 1))" "$progress_log" | awk '
      /^ *[0-9]+\/[0-9]+ Test +#/ { show = ($0 ~ /\*\*\*/) }
      /^ *Start +[0-9]+:/ || /^[0-9]+% tests passed/ { show = 0 }
      show && printed < 400 { print; printed++ }'
    echo "$label: failed (exit $status); the end of the log:"
    # ctest's closing lines (the list of failed tests) when it got that far.
    tail -n +"$((progress_mark + 1))" "$progress_log" | sed -n '/^[0-9]*% tests passed/,$p' | tail -n 40 | grep . ||
      tail -n 40 "$progress_log"
    echo "full log: $progress_log"
    echo "tests: $passed passed, $failed failed"
    exit "$status"
  fi
  echo "$label: done ($((SECONDS - start)) s)"
  echo "full log: $progress_log"
  echo "tests: $passed passed, $failed failed"
}

# progress_build_game: configures build/ and builds the game in it. A build folder of a
# player's leaves out the leaderboard service and the tests, whose packages tools/run does
# not install; one that tools/test set up keeps them.
progress_build_game() {
  local flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
  [ -f build/CMakeCache.txt ] || flags+=(-DCOGNIFLUX_SERVER=OFF -DCOGNIFLUX_TESTS=OFF)
  progress_stage configuring cmake -S . -B build "${flags[@]}"
  progress_percent building cmake --build build --target cogniflux -j "${JOBS:-$(nproc)}"
}
