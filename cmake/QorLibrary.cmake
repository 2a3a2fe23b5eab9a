# qor_library(<name> SOURCES <file>... [LINKS <target>...] [ROOT <folder>])
#
# One of the project's static libraries: its sources, the libraries it uses
# (passed on to whoever links it), and the include root its headers are
# named from (`#include "puzzle/StageFile.h"`): src/ unless ROOT says
# otherwise (tools/ for the stage tool's libraries).  The warnings are set
# for every target of the project at the top.
function(qor_library name)
  cmake_parse_arguments(LIB "" "ROOT" "SOURCES;LINKS" ${ARGN})
  if(NOT LIB_ROOT)
    set(LIB_ROOT ${PROJECT_SOURCE_DIR}/src)
  endif()
  add_library(${name} STATIC ${LIB_SOURCES})
  target_include_directories(${name} PUBLIC ${LIB_ROOT})
  target_link_libraries(${name} PUBLIC ${LIB_LINKS})
endfunction()
