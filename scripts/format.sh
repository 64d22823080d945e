#!/usr/bin/env bash
# Lays out the C++ of src/, tests/, tools/ and bench/ by the .clang-format at the root.
#
#   scripts/format.sh           rewrites every file that drifts from it
#   scripts/format.sh --check   changes nothing: names each file that drifts and fails if there is one
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

check=false
case "${1:-}" in
  "") ;;
  --check) check=true ;;
  *) echo "usage: $0 [--check]" >&2; exit 2 ;;
esac

cd "$ROOT"
mapfile -t files < <(find src tests tools bench -type f \( -name '*.cpp' -o -name '*.h' \) | sort)

if ! $check; then
  clang-format -i --style=file "${files[@]}"
  exit 0
fi

# One run over every file: clang-format names each place that would change as file:line:column.
mapfile -t drifting < <(clang-format --style=file --dry-run "${files[@]}" 2>&1 |
  sed -n 's/^\([^ :]*\):[0-9]*:[0-9]*: warning: .*clang-format-violations.*/\1/p' | sort -u)
if [ ${#drifting[@]} -gt 0 ]; then
  echo "Laid out otherwise than .clang-format says (scripts/format.sh fixes them):"
  printf '  %s\n' "${drifting[@]}"
  exit 1
fi
echo "Every file laid out as .clang-format says."
