#!/usr/bin/env bash
# Checks that every C++ source of ours (engine/ game/ sdk/ host/ tools/ desktop/ web/ tests/
# bench/ fuzz/) is as clang-format would write it with .clang-format; changes nothing. Lists each place
# that differs.
#
#   scripts/check-format.sh [--fix]
#
# --fix formats the files in place instead. Exit status 0 when all are formatted, 1 otherwise.
# The layout is that of the clang-format that scripts/install-deps.sh installs (14 on Debian 12).
set -euo pipefail
source "$(dirname "$0")/env.sh"

mode=(--dry-run -Werror)
case ${1:-} in
  --fix) mode=(-i) ;;
  "") ;;
  *) echo "check-format: unknown argument $1" >&2; exit 2 ;;
esac
command -v clang-format >/dev/null || { echo "check-format: clang-format is missing" >&2; exit 2; }

cd "$BUBBLE_ROOT"
mapfile -d '' sources < <(find engine game sdk host tools desktop web tests bench fuzz -type f \
  \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)
if ! clang-format "${mode[@]}" "${sources[@]}"; then
  echo "check-format: the files above differ from .clang-format (scripts/check-format.sh --fix)" >&2
  exit 1
fi
echo "clang-format: ${#sources[@]} files formatted"
