#!/usr/bin/env bash
# Fails when a program or library takes a maths function whose last bit may differ from one C
# library to another (trigonometry, exponentials, logarithms, powers, hypot, cbrt, erf, gamma)
# from the C library; those that IEEE rounding fixes exactly (sqrt, floor, fmod, round,
# fmin, ...) may come from anywhere.
#   maths_imports.sh FILE...
set -euo pipefail
status=0
for file in "$@"; do
  imports=$(nm -D --undefined-only "$file" | awk '{print $2}' | sed 's/@.*//' |
    grep -E '^(a?(sin|cos|tan)h?|atan2|sincos|exp(2|10|m1)?|log(2|10|1p|b)?|pow|hypot|cbrt|erfc?|[lt]gamma)[fl]?$' |
    sort | tr '\n' ' ' || true)
  if [[ -n $imports ]]; then
    echo "$file takes from the C library: $imports"
    status=1
  else
    echo "$file: no maths function of the C library whose rounding may vary"
  fi
done
exit $status
