# The layers of the program and what each may include. A library names the layers it uses and
# sees their headers only (through a folder of links made here), so an include against the
# direction of the layers fails to build.
#
#   host      platform/host.h, the boundary
#   state     the state record, random numbers, pacing (core/)
#   draw      the frame, canvas, ramps, sprites          uses state
#   media     bitmaps, palettes, animations              uses draw
#   scenes    the scenes and the scene switch            uses media
#   shell     the saver host shell                       uses state
#   settings  the settings store and dialog              uses shell
#   runtime   the window procedure and frame placement,  uses scenes and settings (core/)
#             the director, the preview
#   resource_folder  files standing in for resources     uses host
#   soft      the software window system                 uses host, resource_folder
#   drivers   memory (headless), sdl, wayland            use soft
# Programs, tests, benchmarks and tools see everything.

set(KELVARROW_LAYER_host platform/host.h)
set(KELVARROW_LAYER_state core/saver_state.h core/random.h core/pacing.h)
set(KELVARROW_LAYER_draw draw/*.h)
set(KELVARROW_LAYER_media media/*.h)
set(KELVARROW_LAYER_scenes scenes/*.h)
set(KELVARROW_LAYER_shell shell/*.h)
set(KELVARROW_LAYER_settings settings/*.h resources/credits.h)
set(KELVARROW_LAYER_runtime core/scene_director.h core/preview.h core/frame_placement.h core/tour.h)
set(KELVARROW_LAYER_resource_folder platform/resource_folder/*.h)
set(KELVARROW_LAYER_soft platform/soft/*.h)
set(KELVARROW_LAYER_headless platform/headless/*.h)
set(KELVARROW_LAYER_sdl platform/sdl/*.h)
set(KELVARROW_LAYER_wayland platform/wayland/*.h)
set(KELVARROW_LAYER_win32 platform/win32/*.h)

# kelvarrow_uses(<target> <layer>...): the target's sources may include these layers' headers.
function(kelvarrow_uses target)
  set(folder ${CMAKE_BINARY_DIR}/layers/${target})
  file(REMOVE_RECURSE ${folder})
  foreach(layer ${ARGN})
    if(NOT DEFINED KELVARROW_LAYER_${layer})
      message(FATAL_ERROR "No layer named ${layer}")
    endif()
    set(patterns ${KELVARROW_LAYER_${layer}})
    list(TRANSFORM patterns PREPEND ${Kelvarrow_SOURCE_DIR}/)
    file(GLOB headers CONFIGURE_DEPENDS ${patterns})
    foreach(header ${headers})
      file(RELATIVE_PATH name ${Kelvarrow_SOURCE_DIR} ${header})
      get_filename_component(parent ${folder}/${name} DIRECTORY)
      file(MAKE_DIRECTORY ${parent})
      file(CREATE_LINK ${header} ${folder}/${name} SYMBOLIC)
    endforeach()
  endforeach()
  target_include_directories(${target} PRIVATE ${folder})
endfunction()
