#!/usr/bin/env bash
# Checks the systemd service and timer of examples/: the service runs the
# nightly guard, the check first and then the quiet run, each folder it
# may write is named once, `systemd-analyze verify` finds nothing wrong with
# either file, and `systemd-analyze security` rates the service's exposure
# at 2.0 or below. The service's /usr/bin/velkor is taken from the build
# for the verification, which wants the program to exist; nothing else is
# changed.
#
# Usage: check_systemd_units.sh SOURCE_DIR VELKOR SYSTEMD_ANALYZE WORK_DIR
set -euo pipefail

if [ $# -ne 4 ]; then
  echo "usage: $0 SOURCE_DIR VELKOR SYSTEMD_ANALYZE WORK_DIR" >&2
  exit 2
fi
source_dir=$1
velkor=$2
systemd_analyze=$3
work=$4
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

service=$source_dir/examples/velkor.service
timer=$source_dir/examples/velkor.timer

starts=$(sed -n 's/^ExecStart=//p' "$service")
[ "$starts" = $'/usr/bin/velkor --check VELKOR.CFG\n/usr/bin/velkor -q VELKOR.CFG' ] ||
  fail "velkor.service does not run the check and then the quiet run: $starts"
grep -qx 'Type=oneshot' "$service" || fail "velkor.service is not a oneshot service"
grep -qx 'WorkingDirectory=/srv/bbs' "$service" || fail "velkor.service has no board folder"
grep -qx 'WantedBy=timers.target' "$timer" || fail "velkor.timer is not wanted by timers.target"
grep -qx 'ProtectSystem=strict' "$service" || fail "velkor.service may write the whole system"
writable=$(sed -n 's/^ReadWritePaths=//p' "$service")
[ "$(printf '%s\n' "$writable" | wc -l)" -eq 1 ] && [ -n "$writable" ] ||
  fail "velkor.service names its writable folders not on one ReadWritePaths line: $writable"
repeated=$(printf '%s\n' $writable | sort | uniq -d)
[ -z "$repeated" ] || fail "velkor.service names a writable folder twice: $repeated"

# The exposure as systemd rates it, from 0.0 (safe) to 10.0 (unsafe).
rating=$("$systemd_analyze" security --offline=true "$service" 2>&1) || true
exposure=$(printf '%s\n' "$rating" | sed -n 's/^.*Overall exposure level for velkor.service: \([0-9.]*\).*$/\1/p')
if [ -z "$exposure" ]; then
  fail "systemd-analyze security gave no exposure level:"
  echo "$rating"
elif ! awk -v e="$exposure" 'BEGIN { exit !(e <= 2.0) }'; then
  fail "velkor.service has an exposure of $exposure, above 2.0:"
  printf '%s\n' "$rating" | grep '✗' || true
fi

rm -rf "$work"
mkdir -p "$work"
sed "s|/usr/bin/velkor|$velkor|g" "$service" >"$work/velkor.service"
cp "$timer" "$work/velkor.timer"
status=0
report=$(cd "$work" && "$systemd_analyze" verify --man=no velkor.service velkor.timer 2>&1) ||
  status=$?
if [ "$status" -ne 0 ] || [ -n "$report" ]; then
  fail "systemd-analyze verify (status $status):"
  echo "$report"
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "systemd units check passed"
