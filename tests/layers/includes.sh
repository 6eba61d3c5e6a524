#!/usr/bin/env bash
# Each layer reaches the headers below it and none above: compiles one include at a time with a
# layer's own include folder.
# Usage: includes.sh <c++ compiler> <build>/layers
set -u
compiler=$1
layers=$2
failed=0
cd "$layers" || exit 1  # quoted includes also look beside the file: here, nothing
check() {
  local library=$1 header=$2 want=$3 got
  if echo "#include \"$header\"" | "$compiler" -std=c++20 -fsyntax-only -I "$layers/$library" -x c++ - 2>/dev/null; then
    got=reaches
  else
    got=refused
  fi
  if [ "$got" != "$want" ]; then
    echo "FAIL: $library $got $header (expected: $want)"
    failed=1
  fi
}
check kelvarrow_state core/saver_state.h reaches
check kelvarrow_state draw/frame.h refused
check kelvarrow_draw core/saver_state.h reaches
check kelvarrow_draw scenes/quiz_data.h refused
check kelvarrow_draw media/flic.h refused
check kelvarrow_media draw/frame.h reaches
check kelvarrow_media scenes/scenes.h refused
check kelvarrow_scenes media/flic.h reaches
check kelvarrow_scenes core/scene_director.h refused
check kelvarrow_scenes shell/shell.h refused
check kelvarrow_shell core/saver_state.h reaches
check kelvarrow_shell settings/settings_store.h refused
check kelvarrow_settings shell/shell.h reaches
check kelvarrow_settings core/scene_director.h refused
check kelvarrow_runtime scenes/scenes.h reaches
check kelvarrow_soft platform/host.h reaches
check kelvarrow_soft core/saver_state.h refused
check kelvarrow_soft shell/shell.h refused
check kelvarrow_headless platform/soft/soft.h reaches
check kelvarrow_headless scenes/quiz.h refused
check kelvarrow_sdl platform/soft/soft.h reaches
check kelvarrow_sdl shell/shell.h refused
[ "$failed" -eq 0 ] && echo "ok: every layer's includes"
exit "$failed"
