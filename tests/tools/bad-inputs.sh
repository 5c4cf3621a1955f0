#!/usr/bin/env bash
# The console tool's answers to bad input: each row is the arguments, the exit
# code (2 bad usage, 1 a failed expression) and what the one error line must
# say, in Polish and naming the faulty part. Nothing is written for a refused
# picture, and no answer falls back to English. The demo host's program
# (the second argument) answers its own options the same way.
set -uo pipefail
tool="$1"
demo="$2"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
failed=0

check() {  # code expected-text args...
  local want=$1 text=$2 err code
  shift 2
  err=$("$tool" "$@" 2>&1 >/dev/null)
  code=$?
  if [ "$code" -ne "$want" ]; then
    echo "kadmoria $*: exit $code, expected $want: $err" >&2; failed=1
  fi
  if ! grep -qF -- "$text" <<<"$err"; then
    echo "kadmoria $*: expected \"$text\" in: $err" >&2; failed=1
  fi
  if grep -qiE 'usage|error|unknown|cannot|no screen' <<<"$err"; then
    echo "kadmoria $*: an English message: $err" >&2; failed=1
  fi
}

check 1 'Błąd: Nieznana klasa: Nieznana'      eval 'Nieznana():New()'
check 1 'Błąd: Nieznana funkcja: Nieznana'    eval 'Nieznana()'
check 1 'Błąd: Nieznana funkcja: Nieznana'    eval 'Nieznana(1):New()'
check 1 'Błąd: Błąd składni'                  eval '1 +'
check 1 'Błąd: Nieznana zmienna: x'           eval 'x := 1'
check 2 'nieznana opcja: --bogus'             eval --bogus 1
check 2 '--public wymaga nazwy zmiennej'      eval --public
check 2 '--public wymaga nazwy zmiennej (podano: =1)' eval --public =1 2
check 2 'brak wyrażenia do obliczenia'        eval --public x
check 2 'nieznane polecenie: bogus'           bogus
check 2 'polecenie classes nie przyjmuje argumentów: x' classes x
check 2 'użycie: kadmoria <polecenie>'
check 2 'rozszerzenie .png: '"$dir"'/x.jpg'   snapshot "$dir/x.jpg"
check 2 'rozszerzenie .png: '"$dir"'/x'       snapshot "$dir/x"
check 2 'podaj plik obrazu'                   snapshot
check 2 'zbędny argument: '"$dir"'/b.png'  snapshot "$dir/a.png" "$dir/b.png"
check 1 'Nie można zapisać obrazu '"$dir"'/brak/x.png' snapshot "$dir/brak/x.png"
tool="$demo"
check 2 'nieznana opcja: --bogus'             --bogus
check 2 '--obrazy wymaga folderu'             --obrazy

if [ -n "$(ls -A "$dir")" ]; then echo "a refused picture was written: $(ls "$dir")" >&2; failed=1; fi
[ "$failed" -eq 0 ] && echo "bad inputs: every answer in Polish, naming the faulty part"
exit "$failed"
