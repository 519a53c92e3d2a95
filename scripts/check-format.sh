#!/usr/bin/env bash
# Checks that the C++ files git tracks are laid out as the committed .clang-format says
# (Debian's clang-format, installed when missing); fails and names the files that drift.
#
# Usage: scripts/check-format.sh          check, change nothing
#        scripts/check-format.sh --fix    format the tracked C++ files in place
set -euo pipefail
cd "$(dirname "$0")/.."

fix=false
case "${1:-}" in
  "") ;;
  --fix) fix=true ;;
  --help)
    echo "Usage: scripts/check-format.sh [--fix]"
    exit 0
    ;;
  *)
    echo "check-format.sh: unknown argument \"$1\"" >&2
    echo "Run with --help for more information." >&2
    exit 2
    ;;
esac

scripts/ensure-deps.sh clang-format

mapfile -d '' -t files < <(git ls-files -z -- '*.cpp' '*.h')
if [ ${#files[@]} -eq 0 ]; then
  echo "check-format.sh: no C++ files tracked" >&2
  exit 1
fi

if $fix; then
  clang-format -i -- "${files[@]}"
  exit 0
fi

# clang-format reports each place that would change as "<file>:<line>:<column>: error: ...".
report=$(clang-format --dry-run -Werror -- "${files[@]}" 2>&1) && exit 0
mapfile -t drifting < <(sed -n 's/^\(.*\):[0-9][0-9]*:[0-9][0-9]*: error: .*/\1/p' <<<"$report" | sort -u)
if [ ${#drifting[@]} -eq 0 ]; then
  echo "$report" >&2  # clang-format failed for another reason
  exit 1
fi
echo "${#drifting[@]} of ${#files[@]} C++ files are not formatted as .clang-format says:" >&2
printf '  %s\n' "${drifting[@]}" >&2
echo "Fix with: scripts/check-format.sh --fix" >&2
exit 1
