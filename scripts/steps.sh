# Sourced by scripts/demo and scripts/test: one line per phase, and the build
# with its own progress.

phase() { echo "kadmoria: $*"; }

# Runs a command with its output kept aside, printed whole only when it fails.
quietly() {
  local log rc=0
  log=$(mktemp)
  "$@" >"$log" 2>&1 || rc=$?
  [ "$rc" -eq 0 ] || cat "$log" >&2
  rm -f "$log"
  return "$rc"
}

# Configures (quietly) and builds a build folder. Ninja shows its own
# progress: on a terminal its counter on one updating line, elsewhere one line
# per step; a failed step's output is printed in full either way.
build() {
  local dir=$1 configure=() ; shift
  while [ $# -gt 0 ] && [ "$1" != -- ]; do configure+=("$1"); shift; done
  [ $# -gt 0 ] && shift
  if [ -f "$dir/.ninja_log" ]; then
    phase "buduję"
  else
    phase "buduję (pierwsze uruchomienie trwa kilka minut)"
  fi
  quietly cmake -S . -B "$dir" -G Ninja "${configure[@]}"
  cmake --build "$dir" "$@"
}
