#!/usr/bin/env bash
# The bash completion offers every subcommand and every option that the tool
# itself lists in its help, asked through the function bash's `complete` names.
#   check-completion.sh RK40CLI COMPLETION_FILE
set -euo pipefail
rk40cli=$1
source "$2"

function=$(complete -p rk40cli | sed -n 's/.* -F \([^ ]*\) .*/\1/p')
[[ -n $function ]] || { echo "no completion function for rk40cli"; exit 1; }

# The words the completion offers after "rk40cli WORDS...".
offered() {
    COMP_WORDS=(rk40cli "$@")
    COMP_CWORD=$#
    COMPREPLY=()
    "$function" rk40cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    printf '%s\n' "${COMPREPLY[@]}"
}

# The names listed under a heading of a help text: "  NAME[,NAME] ..." lines.
listed() {
    sed -n "/^$1:/,/^\$/{s/^  \\([^ ]*\\).*/\\1/p}" | tr ',' '\n'
}

missing=0
expect() {  # what the tool lists, what the completion offers, where
    local name
    for name in $1; do
        grep -qx -- "$name" <<<"$2" || { echo "the completion lacks $name $3"; missing=1; }
    done
}

subcommands=$("$rk40cli" --help | listed Subcommands)
[[ -n $subcommands ]] || { echo "rk40cli --help lists no subcommands"; exit 1; }
expect "$subcommands" "$(offered '')" "(a subcommand)"
expect "$("$rk40cli" --help | listed Options)" "$(offered -)" "(an option of rk40cli)"
for command in $subcommands; do
    expect "$("$rk40cli" "$command" --help | listed Options)" "$(offered "$command" -)" "(an option of $command)"
done
exit $missing
