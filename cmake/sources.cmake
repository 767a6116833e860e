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

# A platform folder src/platform/NAME as an object library ironconvoy_NAME, on the engine
# and the given libraries. The libraries are PRIVATE: only the folder's own files compile
# with their include paths, and code that uses the module sees src/ alone (so a public
# header cannot expose a library). Their link flags still reach whatever links the objects.
# The objects end up in ironconvoy_app. A folder with no sources yet is an interface
# library, so the build works while a module is being started. scripts/check_layers reads
# these lines: a folder may include only the headers of the libraries named here.
macro(ironconvoy_module NAME)
  ironconvoy_sources(_module_sources src/platform/${NAME})
  if(_module_sources)
    add_library(ironconvoy_${NAME} OBJECT ${_module_sources})
    target_link_libraries(ironconvoy_${NAME} PUBLIC ironconvoy_engine PRIVATE ${ARGN})
  else()
    add_library(ironconvoy_${NAME} INTERFACE)
    target_link_libraries(ironconvoy_${NAME} INTERFACE ironconvoy_engine)
  endif()
  list(APPEND IRONCONVOY_MODULES ironconvoy_${NAME})
  list(APPEND IRONCONVOY_LIBRARIES ${ARGN})
endmacro()
