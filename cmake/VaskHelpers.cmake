# One place that says how a library, a test program and a benchmark are made,
# so that a new module is a few lines in its own folder.

# Unity builds: each target's files are compiled VASK_UNITY_BATCH at a time as
# one translation unit, which reads the project's headers and instantiates the
# Qt and GoogleTest templates once a batch instead of once a file. So that
# files can share a batch, names at file scope (also in anonymous namespaces)
# differ between the files of one target. A file that still cannot join one
# sets the source property SKIP_UNITY_BUILD_INCLUSION.
option(VASK_UNITY "Compile each target's files in batches (unity build)" ON)
set(VASK_UNITY_BATCH 8 CACHE STRING "Files a unity batch holds")

function(_vask_unity target)
  if(NOT VASK_UNITY)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${VASK_UNITY_BATCH})
  # In a batch no file is the "main file", so GCC would take every class that
  # uses a type of an anonymous namespace for one seen in several files.
  target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
endfunction()

# vask_library(<name> SOURCES ... [DEPS ...])
#   Makes the static library vask_<name>. Headers are included as
#   "<subsystem>/<folder>/<file>.h" from src/.
function(vask_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(vask_${name} STATIC ${ARG_SOURCES})
  target_include_directories(vask_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(vask_${name} PUBLIC ${ARG_DEPS})
  vask_use_pch(vask_${name})
  _vask_unity(vask_${name})
endfunction()

# vask_tests(<name> SOURCES ... [DEPS ...] [DATABASE] [GUI])
#   Makes the GoogleTest program test_<name> and registers its tests with CTest.
#   DATABASE: the tests need the throwaway PostgreSQL cluster (started by the
#   fixture "pgcluster" for the length of the run); they carry the label "db".
#   GUI: the tests get a QApplication on the offscreen platform.
#   CUPS: the tests need the throwaway CUPS scheduler (fixture "cupsd"), whose
#   folder they get as VASK_TEST_CUPS_DIR; label "cups".
function(vask_tests name)
  cmake_parse_arguments(ARG "DATABASE;GUI;CUPS" "" "SOURCES;DEPS" ${ARGN})
  add_executable(test_${name} ${ARG_SOURCES})
  if(ARG_GUI)
    target_link_libraries(test_${name} PRIVATE vask_testmain_gui)
  else()
    target_link_libraries(test_${name} PRIVATE vask_testmain)
  endif()
  target_link_libraries(test_${name} PRIVATE ${ARG_DEPS} vask_testsupport GTest::gtest GTest::gmock)
  vask_use_pch(test_${name} TESTS)
  _vask_unity(test_${name})
  # One variable only: a list here would be split into separate properties.
  set(props ENVIRONMENT "VASK_TEST_PGHOST=${VASK_TEST_PGHOST}")
  if(ARG_CUPS)
    target_compile_definitions(test_${name} PRIVATE VASK_TEST_CUPS_DIR="${VASK_TEST_CUPS_DIR}")
    list(APPEND props FIXTURES_REQUIRED cupsd)
    set(kind cups)
  elseif(ARG_DATABASE)
    list(APPEND props FIXTURES_REQUIRED pgcluster)
    set(kind db)
  else()
    set(kind unit)
  endif()
  gtest_discover_tests(test_${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       PROPERTIES ${props})
  # The labels: the kind, and "folder:<first folder under tests/>" so that one
  # folder's tests run alone (ctest -L '^folder:sales$'). Two labels are a list,
  # which the discovery's PROPERTIES would split, so they are set by a script
  # of our own that runs after the discovered tests are defined.
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  string(REGEX REPLACE "/.*" "" folder "${rel}")
  set(labels_script ${CMAKE_CURRENT_BINARY_DIR}/test_${name}_labels.cmake)
  file(CONFIGURE OUTPUT ${labels_script} CONTENT
       "if(test_${name}_TESTS)\n  set_tests_properties(\${test_${name}_TESTS} PROPERTIES LABELS \"${kind};folder:${folder}\")\nendif()\n"
       @ONLY)
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${labels_script})
endfunction()

# vask_bench(<name> SOURCES ... [DEPS ...]): a benchmark program bench_<name>.
function(vask_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(bench_${name} ${ARG_SOURCES})
  target_link_libraries(bench_${name} PRIVATE ${ARG_DEPS})
  vask_use_pch(bench_${name})
  _vask_unity(bench_${name})
endfunction()
