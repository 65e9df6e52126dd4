#!/usr/bin/env bash
# Runs test programs under another locale, so that no test relies on the machine's locale
# writing '.' for the decimal point. Usage: run_under_locale.sh LOCALE PROGRAM...
# Exits 77 (skipped) when the locale is not installed.
set -uo pipefail

locale=$1
shift
wanted=$(echo "$locale" | tr 'A-Z' 'a-z' | sed 's/-//g')
if ! locale -a | tr 'A-Z' 'a-z' | sed 's/-//g' | grep -qx "$wanted"; then
  echo "locale $locale is not installed: skipped"
  exit 77
fi

status=0
for program in "$@"; do
  LC_ALL=$locale QT_QPA_PLATFORM=offscreen "$program" --gtest_brief=1 || status=1
done
exit $status
