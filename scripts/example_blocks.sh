# The console examples of a documentation page: read, run in one shell, and their output compared
# line for line with what the page shows. Sourced by documented_examples_test.sh and its own test.
#
# An example is a fenced block marked "console" (indented or not; its lines lose the indentation of
# its fence). A line that starts with "$ " is a command; the lines after it, up to the next command
# or the end of the block, are everything it prints on standard output and standard error together,
# in order (blanks at the end of a line do not count). In a shown line, "..." stands for any text
# within that line, such as a path; a line that is only "..." stands for any run of lines, none
# included. A command must end with exit code 0 (an example of a failing program shows its code
# with `; echo "exit code $?"`).

shopt -s extglob

# Fills example_commands and example_expected (the shown lines of each command, one per line) from
# the console blocks of a page.
ReadExamples() {
  local file=$1 line in_block=0 indent= n=-1
  example_commands=()
  example_expected=()
  while IFS= read -r line || [ -n "$line" ]; do
    if [ $in_block -eq 0 ]; then
      if [ "${line#"${line%%[! ]*}"}" = '```console' ]; then
        in_block=1
        indent=${line%%[! ]*}
      fi
      continue
    fi
    line=${line#"$indent"}
    if [ "${line:0:3}" = '```' ]; then in_block=0; continue; fi
    if [ "${line:0:2}" = '$ ' ]; then
      n=$((n + 1))
      example_commands[n]=${line:2}
      example_expected[n]=
    elif [ $n -ge 0 ]; then
      example_expected[n]+="${line%"${line##*[![:space:]]}"}"$'\n'
    fi
  done <"$file"
}

# The pattern of a shown line in which "..." stands for any text within the line: the rest is
# matched letter for letter.
LinePattern() {
  local text=$1 any="*([!"$'\n'"])" c
  text=${text//\\/\\\\}
  for c in '*' '?' '[' '(' ')' '|' '!' '@' '+'; do text=${text//"$c"/\\$c}; done
  printf '%s' "${text//.../$any}"
}

# Whether the printed lines (array named by $2) are the shown lines (array named by $1), "..."
# lines standing for any run of lines.
LinesMatch() {
  local -n want_=$1 got_=$2
  local m=${#want_[@]} k=${#got_[@]} i j
  local -a patterns later here
  for ((i = 0; i < m; i++)); do
    if [[ ${want_[i]} == *...* ]]; then patterns[i]=$(LinePattern "${want_[i]}"); else patterns[i]=; fi
  done
  # later[j]: the shown lines after line i are the printed lines from line j on.
  for ((j = 0; j < k; j++)); do later[j]=0; done
  later[k]=1
  for ((i = m - 1; i >= 0; i--)); do
    if [ "${want_[i]}" = ... ]; then
      here[k]=${later[k]}
      for ((j = k - 1; j >= 0; j--)); do
        here[j]=$((later[j] || here[j + 1]))
      done
    else
      here[k]=0
      for ((j = k - 1; j >= 0; j--)); do
        here[j]=0
        [ "${later[j + 1]}" = 1 ] || continue
        if [ -n "${patterns[i]}" ]; then
          # shellcheck disable=SC2053  # the pattern is meant to match
          [[ ${got_[j]} == ${patterns[i]} ]] && here[j]=1
        else
          [ "${got_[j]}" = "${want_[i]}" ] && here[j]=1
        fi
      done
    fi
    later=("${here[@]}")
  done
  [ "${later[0]}" = 1 ]
}

# Runs the examples of one page in one shell from the folder $2, each command's output and exit
# code kept in the folder $4 (numbered from 0), and says on standard error which examples did not
# print what the page shows ($2 names the page). A command "./qor demo" prints the file
# $example_demo_output instead of running. Adds the number of such examples to example_failures and
# prints "PAGE: N examples".
RunPageExamples() {
  local file=$1 name=$2 top=$3 out=$4 i
  ReadExamples "$file"
  local n=${#example_commands[@]}
  [ "$n" -gt 0 ] || return 0
  rm -rf "$out"
  mkdir -p "$out"
  {
    printf 'cd %q\n' "$top"
    for ((i = 0; i < n; i++)); do
      echo "{"
      if [ "${example_commands[i]}" = "./qor demo" ] && [ -n "${example_demo_output:-}" ]; then
        printf 'cat %q\n' "$example_demo_output"
      else
        printf '%s\n' "${example_commands[i]}"
      fi
      printf '} >%q 2>&1 </dev/null\n' "$out/$i"
      printf 'echo "$?" >%q\n' "$out/$i.rc"
    done
  } >"$out/examples.sh"
  timeout 900 bash "$out/examples.sh" >"$out/shell.out" 2>&1 </dev/null

  local failed=0 line
  local -a shown printed
  for ((i = 0; i < n; i++)); do
    if [ ! -f "$out/$i.rc" ]; then
      failed=$((failed + n - i))
      {
        echo "== $name: \$ ${example_commands[i]}"
        echo "did not run (or the shell stopped); the shell printed:"
        cat "$out/shell.out"
      } >&2
      break
    fi
    shown=()
    while IFS= read -r line; do shown+=("$line"); done < <(printf '%s' "${example_expected[i]}")
    printed=()
    while IFS= read -r line || [ -n "$line" ]; do printed+=("${line%"${line##*[![:space:]]}"}"); done <"$out/$i"
    local rc
    rc=$(cat "$out/$i.rc")
    if [ "$rc" != 0 ] || ! LinesMatch shown printed; then
      failed=$((failed + 1))
      {
        echo "== $name: \$ ${example_commands[i]}"
        [ "$rc" != 0 ] && echo "ended with exit code $rc"
        printf 'the page shows:\n'
        [ ${#shown[@]} -gt 0 ] && printf '  | %s\n' "${shown[@]}"
        printf 'it printed:\n'
        [ ${#printed[@]} -gt 0 ] && printf '  | %s\n' "${printed[@]}"
      } >&2
    fi
  done
  echo "$name: $n examples"
  example_failures=$((${example_failures:-0} + failed))
}
