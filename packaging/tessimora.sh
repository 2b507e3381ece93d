#!/bin/sh
# Starts Tessimora from its own folder: the pictures (gazou/) and the sounds are looked up
# against the current directory. The teacher's check, the handouts and --help/--version stay in
# the caller's folder, so that a relative FILE names what the caller means.
dir=$(dirname "$(readlink -f "$0")")/../lib/tessimora
for arg in "$@"; do
  case $arg in
    --check-data|--check-data=*|--handouts|--handouts=*|--help|--help-all|--version|-h|-v|-\?)
      exec "$dir/tessimora" "$@" ;;
  esac
done
cd "$dir" || exit 1
exec ./tessimora "$@"
