#!/usr/bin/env bash
# Refreshes the pictures kept in platform/pictures/breeze from the installed Breeze icon
# set (package breeze-icon-theme): every file named in breeze/FILES ("context/name", one a
# line) is copied in each size the set draws it (16, 22, 32 and 48 pixels), symbolic links
# resolved. Run it after adding a role's file to FILES; the build itself never reads the
# installed set.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

set_dir=/usr/share/icons/breeze
target="$VANDREL_ROOT/platform/pictures/breeze"
[[ -d "$set_dir" ]] || vandrel_fail "no Breeze icon set in $set_dir; install breeze-icon-theme"

# Start from an empty copy so that files no longer named leave the repository.
find "$target" -mindepth 1 -maxdepth 1 -type d -exec rm -rf {} +
while read -r file; do
  [[ -z "$file" || "$file" == \#* ]] && continue
  context="${file%%/*}" name="${file#*/}" copied=0
  for size in 16 22 32 48; do
    source_file="$set_dir/$context/$size/$name.svg"
    [[ -e "$source_file" ]] || continue
    mkdir -p "$target/$context/$size"
    cp -L "$source_file" "$target/$context/$size/$name.svg"
    copied=1
  done
  [[ $copied -eq 1 ]] || vandrel_fail "$file: not in the Breeze set"
done < "$target/FILES"
cp /usr/share/common-licenses/LGPL-3 "$target/COPYING.LGPL-3"
cp /usr/share/common-licenses/GPL-3 "$target/COPYING.GPL-3"
vandrel_log "copied $(find "$target" -name '*.svg' | wc -l) files"
