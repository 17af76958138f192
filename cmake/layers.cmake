# Layer libraries. Each layer of the code (docs/architecture.md) is a library whose sources see
# an include root of their own: links to the folders of the layer itself and of the layers below
# it, nothing else. An include that reaches upwards ("game/..." from the engine, "screens/..."
# from the data) then fails to compile instead of quietly tying the layers together.
# The programs, tools, tests and benchmarks sit above every layer and see the whole source tree.
function(boltfall_layer_includes target)
  set(root "${CMAKE_BINARY_DIR}/layers/${target}")
  file(MAKE_DIRECTORY "${root}")
  foreach(folder ${ARGN})
    if(NOT IS_SYMLINK "${root}/${folder}")
      file(CREATE_LINK "${CMAKE_SOURCE_DIR}/${folder}" "${root}/${folder}" SYMBOLIC)
    endif()
  endforeach()
  target_include_directories(${target} PRIVATE "${root}")
endfunction()
