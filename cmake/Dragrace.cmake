# Helpers shared by every folder's CMakeLists.txt.

# Every engine folder and the game are static libraries. Components register themselves with the type
# registry from static objects in their own .cpp, so executables keep every object file of them.
set_property(GLOBAL PROPERTY DRAGRACE_WHOLE_LIBS "")

# dragrace_library(NAME DIR [DEPS ...]): a static library from every .cpp under DIR (recursively).
function(dragrace_library name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${DRAGRACE_ROOT})
  target_compile_definitions(${name} PUBLIC DRAGRACE_DATA_DIR="${DRAGRACE_DATA_DIR}")
  if(ARGN)
    target_link_libraries(${name} PUBLIC ${ARGN})
  endif()
  set_property(GLOBAL APPEND PROPERTY DRAGRACE_WHOLE_LIBS ${name})
endfunction()

# Links our libraries into an executable with every object file kept, so the static registration
# objects in each component's .cpp survive. The object files come in once each (archive members are
# then never pulled again, so nothing is defined twice); the libraries still bring their usage
# requirements and outside dependencies.
function(_dragrace_collect_own out lib)
  get_property(_dragrace_own GLOBAL PROPERTY DRAGRACE_WHOLE_LIBS)
  set(result ${${out}})
  if(lib IN_LIST _dragrace_own AND NOT lib IN_LIST result)
    list(APPEND result ${lib})
    get_target_property(deps ${lib} LINK_LIBRARIES)
    if(deps)
      foreach(dep IN LISTS deps)
        if(TARGET ${dep})
          _dragrace_collect_own(result ${dep})
        endif()
      endforeach()
    endif()
  endif()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

function(dragrace_link_whole target)
  set(closure "")
  foreach(lib IN LISTS ARGN)
    _dragrace_collect_own(closure ${lib})
  endforeach()
  foreach(lib IN LISTS closure)
    target_sources(${target} PRIVATE $<TARGET_OBJECTS:${lib}>)
  endforeach()
  target_link_libraries(${target} PRIVATE ${ARGN})
endfunction()

# dragrace_test(NAME SOURCES... LIBS libs...): one GoogleTest executable, registered with ctest.
function(dragrace_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  dragrace_link_whole(${name} ${T_LIBS})
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gtest_main GTest::gmock)
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "DRAGRACE_DATA_DIR=${DRAGRACE_DATA_DIR}")
endfunction()

# dragrace_bench(NAME SOURCES... LIBS libs...): one Google Benchmark program.
function(dragrace_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  dragrace_link_whole(${name} ${B_LIBS})
  target_link_libraries(${name} PRIVATE benchmark::benchmark)
endfunction()

# Adds every direct sub-folder of the current folder that has a CMakeLists.txt, in name order.
function(dragrace_add_subfolders)
  file(GLOB children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
