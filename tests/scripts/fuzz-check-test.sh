#!/usr/bin/env bash
# scripts/fuzz over stand-in targets (no build): a run that fails only in
# LeakSanitizer's own fatal error is run once more and told apart from
# findings; a run that leaves an input behind is a finding.
set -euo pipefail
fuzz=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bin=$work/build/stage/bin
mkdir -p "$bin" "$work/runs"

# A stand-in target: $1 says what each of its runs does, one word a run
# ("pass", "tracer", "finding", "finding+lsan"; the last word repeats).
target() {
  cat >"$bin/$1" <<SCRIPT
#!/usr/bin/env bash
runs=$work/runs/$1
echo run >>"\$runs"
n=\$(wc -l <"\$runs")
plan=($2)
what=\${plan[\$(( n <= \${#plan[@]} ? n - 1 : \${#plan[@]} - 1 ))]}
prefix=
for arg; do case "\$arg" in -artifact_prefix=*) prefix=\${arg#-artifact_prefix=} ;; esac; done
case "\$what" in
pass) echo "Done 10000 runs in 1 second(s)"; exit 0 ;;
tracer)
  echo "Tracer caught signal 11: addr=0x0 pc=0x0 sp=0x0"
  echo "==1==LeakSanitizer has encountered a fatal error."
  : >"\${prefix}crash-da39a3ee5e6b4b0d3255bfef95601890afd80709"
  exit 1 ;;
finding*)
  echo "==1==ERROR: AddressSanitizer: heap-buffer-overflow"
  [ "\$what" = finding ] || echo "==1==LeakSanitizer has encountered a fatal error."
  printf 'boom' >"\${prefix}crash-0123"
  exit 1 ;;
esac
SCRIPT
  chmod +x "$bin/$1"
}
target fuzz_always_tracer "tracer"
target fuzz_finding "finding"
target fuzz_finding_with_lsan_text "finding+lsan"
target fuzz_passes "pass"
target fuzz_tracer_once "tracer pass"

fail() {
  echo "FAIL: $*" >&2
  echo "--- output" >&2
  cat "$work/out" >&2
  exit 1
}
runs() { [ -f "$work/runs/$1" ] && wc -l <"$work/runs/$1" || echo 0; }
# Runs the script; its status in status, its output in $work/out.
run() {
  rm -f "$work/runs/"*
  status=0
  PD_FUZZ_BUILD_DIR=$work/build "$fuzz" --no-build "$@" >"$work/out" 2>&1 || status=$?
}

run --check
[ $status = 1 ] || fail "a check with findings ends with 1, not $status"
grep -qx "failed: fuzz_finding fuzz_finding_with_lsan_text" "$work/out" || fail "the findings"
grep -qx "not checked, LeakSanitizer itself failed twice (not findings): fuzz_always_tracer" \
  "$work/out" || fail "the target LeakSanitizer failed twice"
grep -qx "run once more after LeakSanitizer itself failed (not findings): fuzz_tracer_once" \
  "$work/out" || fail "the target run once more"
for t in fuzz_always_tracer:2 fuzz_finding:1 fuzz_finding_with_lsan_text:1 fuzz_passes:1 \
  fuzz_tracer_once:2; do
  [ "$(runs "${t%:*}")" = "${t#*:}" ] || fail "${t%:*} ran $(runs "${t%:*}") times, not ${t#*:}"
done
# The findings' inputs are kept; the empty ones of LeakSanitizer's failures are not.
kept=$(find "$work/build/findings" -type f -printf '%f\n' | sort | tr '\n' ' ')
[ "$kept" = "fuzz_finding-crash-0123 fuzz_finding_with_lsan_text-crash-0123 " ] ||
  fail "the inputs kept: $kept"

PD_FUZZ_ONLY=tracer run --check
[ $status = 3 ] || fail "a check whose only failures are LeakSanitizer's ends with 3, not $status"
PD_FUZZ_ONLY=tracer_once run --check
[ $status = 0 ] || fail "a target that passes when run once more passes, not $status"
PD_FUZZ_ONLY=tracer_once PD_FUZZ_SECONDS=1 run
[ $status = 0 ] || fail "a timed run that passes when run once more passes, not $status"
[ "$(runs fuzz_tracer_once)" = 2 ] || fail "the timed run was run $(runs fuzz_tracer_once) times"
PD_FUZZ_ONLY=finding PD_FUZZ_SECONDS=1 run
[ $status = 1 ] || fail "a timed run stops at the first finding with its status, not $status"
[ "$(runs fuzz_finding_with_lsan_text)" = 0 ] || fail "the timed run went on past a finding"
echo "scripts/fuzz: all cases pass"
