# Collects the .cpp files of the given folders (non-recursive) into OUT.
# CONFIGURE_DEPENDS lets a new file join the build without touching a CMakeLists.
function(ironconvoy_sources OUT)
  set(files)
  foreach(dir IN LISTS ARGN)
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND files ${found})
  endforeach()
  set(${OUT} ${files} PARENT_SCOPE)
endfunction()
