#!/bin/sh
# Stands in for the post-processor: writes its title line before the deck, as the real one
# does, and turns every 2k into 3k.
{ echo '* '; sed 's/2k/3k/g' "$1"; } > "$2"
