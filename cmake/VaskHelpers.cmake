# One place that says how a library, a test program and a benchmark are made,
# so that a new module is a few lines in its own folder.

# Unity builds: each target's files are compiled VASK_UNITY_BATCH at a time as
# one translation unit, which reads the project's headers and instantiates the
# Qt and GoogleTest templates once a batch instead of once a file. So that
# files can share a batch, names at file scope (also in anonymous namespaces)
# differ between the files of one target. A file that still cannot join one
# sets the source property SKIP_UNITY_BUILD_INCLUSION.
option(VASK_UNITY "Compile each target's files in batches (unity build)" ON)
set(VASK_TESTS_PER_SHARD 8 CACHE STRING "Tests a shard of a test program holds, about")
# At most as many shards of one program as the processors that may run them
# (nproc, which honours taskset), 0 for no bound. Each shard is a process
# start of its own (under the sanitizers about 0.3 s of processor time: the
# shared libraries' relocations, the SQL driver's load, the first connection),
# and more shards of one program than processors buy no parallelism: CTest
# keeps the processors busy with the other programs' shards.
if(NOT DEFINED VASK_TEST_SHARDS_MAX)
  execute_process(COMMAND nproc OUTPUT_VARIABLE _vask_nproc OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE _vask_nproc_rc ERROR_QUIET)
  if(NOT _vask_nproc_rc EQUAL 0 OR NOT _vask_nproc MATCHES "^[0-9]+$")
    cmake_host_system_information(RESULT _vask_nproc QUERY NUMBER_OF_LOGICAL_CORES)
  endif()
  set(VASK_TEST_SHARDS_MAX ${_vask_nproc} CACHE STRING "Shards of one test program at most (0: no bound)")
endif()
set(VASK_UNITY_BATCH 8 CACHE STRING "Files a unity batch holds")

# AUTOMOC costs every target a scan step and a compiled file, which in most
# targets stays empty. It is kept on only for a target whose sources, or the
# headers beside them of the same name (the files AUTOMOC itself reads), hold
# a class that moc must see. The scan runs when CMake runs: the first such
# class of a target needs CMake run again (any edit of its CMakeLists.txt), or
# its link fails on "undefined reference to `vtable for ...'".
function(_vask_automoc target)
  get_target_property(sources ${target} SOURCES)
  foreach(src ${sources})
    get_filename_component(path ${src} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    get_filename_component(dir ${path} DIRECTORY)
    get_filename_component(base ${path} NAME_WE)
    foreach(file ${path} ${dir}/${base}.h)
      if(EXISTS ${file})
        file(STRINGS ${file} hits REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE" LIMIT_COUNT 1)
        if(hits)
          return()
        endif()
      endif()
    endforeach()
  endforeach()
  set_target_properties(${target} PROPERTIES AUTOMOC OFF)
endfunction()

function(_vask_unity target)
  if(NOT VASK_UNITY)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${VASK_UNITY_BATCH})
  # In a batch no file is the "main file", so GCC would take every class that
  # uses a type of an anonymous namespace for one seen in several files.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

# vask_library(<name> SOURCES ... [DEPS ...])
#   Makes the library vask_<name>, static unless VASK_SHARED_LIBS. Headers
#   are included as "<subsystem>/<folder>/<file>.h" from src/.
function(vask_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  if(VASK_SHARED_LIBS)
    add_library(vask_${name} SHARED ${ARG_SOURCES})
  else()
    add_library(vask_${name} STATIC ${ARG_SOURCES})
  endif()
  target_include_directories(vask_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(vask_${name} PUBLIC ${ARG_DEPS})
  _vask_automoc(vask_${name})
  # The forms' libraries take the set with the Widgets headers.
  if(name MATCHES "_ui$" OR "Qt6::Widgets" IN_LIST ARG_DEPS)
    vask_use_pch(vask_${name} UI)
  else()
    vask_use_pch(vask_${name})
  endif()
  _vask_unity(vask_${name})
endfunction()

# vask_module(<target> <registration function>)
#   Makes the library <target> a module of the program: the program's table of
#   modules (src/app) calls <registration function>, a namespace-qualified
#   function of the library returning its vask::ModuleRegistration
#   (core/ui/moduleregistration.h), and vask_modules links the library. The
#   folder must be built before src/app, which reads the list.
function(vask_module target function)
  get_property(read GLOBAL PROPERTY VASK_MODULES_READ)
  if(read)
    message(FATAL_ERROR "vask_module(${target}): src/app has made the table of modules already; "
                        "add the folder before src/app")
  endif()
  if(NOT function MATCHES "^[A-Za-z_][A-Za-z0-9_]*(::[A-Za-z_][A-Za-z0-9_]*)+$")
    message(FATAL_ERROR "vask_module(${target}): '${function}' is no namespace-qualified function name")
  endif()
  target_link_libraries(${target} PUBLIC vask_core_modules)
  set_property(GLOBAL APPEND PROPERTY VASK_MODULE_TARGETS ${target})
  set_property(GLOBAL APPEND PROPERTY VASK_MODULE_FUNCTIONS ${function})
endfunction()

# vask_module_table(<output>)
#   Writes <output>, the source of vask::app::ProgramModules(): a row for every
#   module vask_module listed, in the order they were listed; makes the
#   INTERFACE library vask_modules, which links every module and compiles the
#   table into whatever links it. Static libraries keep only the objects that
#   something references, so the table, not a static initialiser of each
#   module, is what brings the modules into the program.
function(vask_module_table output)
  set_property(GLOBAL PROPERTY VASK_MODULES_READ TRUE)
  get_property(targets GLOBAL PROPERTY VASK_MODULE_TARGETS)
  get_property(functions GLOBAL PROPERTY VASK_MODULE_FUNCTIONS)
  set(declarations "")
  set(rows "")
  foreach(target function IN ZIP_LISTS targets functions)
    string(REGEX MATCH "^(.*)::([^:]+)$" _ "${function}")
    string(APPEND declarations "namespace ${CMAKE_MATCH_1} {\nvask::ModuleRegistration ${CMAKE_MATCH_2}();\n}\n")
    string(APPEND rows "        {\"${target}\", &${function}},\n")
  endforeach()
  file(CONFIGURE OUTPUT ${output} CONTENT [[
// Made by CMake from the folders' vask_module entries (cmake/VaskHelpers.cmake).
#include "app/programmodules.h"

@declarations@
namespace vask::app {

const std::vector<ProgramModule> &ProgramModules()
{
    static const std::vector<ProgramModule> modules{
@rows@    };
    return modules;
}

} // namespace vask::app
]] @ONLY)
  add_library(vask_modules INTERFACE)
  target_sources(vask_modules INTERFACE ${output})
  target_link_libraries(vask_modules INTERFACE ${targets} vask_app_actions)
endfunction()

# vask_tests(<name> SOURCES ... [DEPS ...] [DATABASE] [GUI] [CUPS] [COST <seconds>]
#            [GROUP <group>] [DEFINES ...] [DEPENDS ...])
#   Makes the GoogleTest program test_<name> and registers its tests with
#   CTest, in shards named test_<name>/0, /1, ... (one test alone:
#   tests/<folder>/test_<name> --gtest_filter=Suite.Name in the build folder).
#   DATABASE: the tests need the throwaway PostgreSQL cluster (started by the
#   fixture "pgcluster" for the length of the run); they carry the label "db".
#   GUI: the tests get a QApplication on the offscreen platform.
#   CUPS: the tests need the throwaway CUPS scheduler (fixture "cupsd"), whose
#   folder they get as VASK_TEST_CUPS_DIR; label "cups".
#   COST: about how many seconds a shard takes under the sanitizers. CTest
#   starts the costliest first, so that a long shard runs beside the short
#   ones instead of alone at the end; a build folder's later runs go by the
#   times CTest measured itself.
#   GROUP: the sources join those of the other calls of the same folder with
#   the same group in one program, test_<group>, made when the folder's
#   CMakeLists.txt ends (no target test_<name> then). Each program compiles
#   the Qt and GoogleTest templates it uses once again, which under the
#   sanitizers is most of a small program's compile time: a group of four
#   small programs compiles in about two thirds of their time apart. The
#   members must agree on DATABASE, GUI and CUPS, and their file-scope names
#   must differ, as in one program's unity batch.
#   DEFINES: preprocessor definitions of the program; DEPENDS: targets built
#   before it (a helper program or plug-in that its tests start). Given here,
#   they reach the program whether or not it is a group's.
function(vask_tests name)
  cmake_parse_arguments(ARG "DATABASE;GUI;CUPS" "COST;GROUP" "SOURCES;DEPS;DEFINES;DEPENDS" ${ARGN})
  # tests_<folder> (the first folder under tests/) builds that folder's test
  # programs alone; made here, before a group's program, so that the folder's
  # CMakeLists.txt can add its other programs to it.
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  string(REGEX REPLACE "/.*" "" folder "${rel}")
  if(NOT TARGET tests_${folder})
    add_custom_target(tests_${folder})
  endif()
  set(flags "")
  foreach(flag DATABASE GUI CUPS)
    if(ARG_${flag})
      list(APPEND flags ${flag})
    endif()
  endforeach()
  if(NOT ARG_GROUP OR NOT VASK_TEST_GROUPS)
    _vask_test_program(${name} "${flags}" "${ARG_COST}" "${ARG_SOURCES}" "${ARG_DEPS}"
                       "${ARG_DEFINES}" "${ARG_DEPENDS}")
    return()
  endif()
  set(key VASK_TEST_GROUP_${ARG_GROUP})
  get_directory_property(known ${key}_FLAGS)
  get_directory_property(started ${key}_STARTED)
  if(started AND NOT "${known}" STREQUAL "${flags}")
    message(FATAL_ERROR "vask_tests(${name}): group ${ARG_GROUP} is \"${known}\", this one \"${flags}\"")
  endif()
  set(sources "")
  foreach(src ${ARG_SOURCES})
    get_filename_component(path ${src} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    list(APPEND sources ${path})
  endforeach()
  set_property(DIRECTORY APPEND PROPERTY ${key}_SOURCES ${sources})
  set_property(DIRECTORY APPEND PROPERTY ${key}_DEPS ${ARG_DEPS})
  set_property(DIRECTORY APPEND PROPERTY ${key}_DEFINES ${ARG_DEFINES})
  set_property(DIRECTORY APPEND PROPERTY ${key}_DEPENDS ${ARG_DEPENDS})
  get_directory_property(cost ${key}_COST)
  if(ARG_COST AND (NOT cost OR ARG_COST GREATER cost))
    set_property(DIRECTORY PROPERTY ${key}_COST ${ARG_COST})
  endif()
  if(NOT started)
    set_property(DIRECTORY PROPERTY ${key}_STARTED TRUE)
    set_property(DIRECTORY PROPERTY ${key}_FLAGS "${flags}")
    # A deferred call reads its arguments when it runs: the group's name is
    # put in as text now.
    cmake_language(EVAL CODE "cmake_language(DEFER CALL _vask_test_group [[${ARG_GROUP}]])")
  endif()
endfunction()

option(VASK_TEST_GROUPS "Build the test programs of a GROUP as one program" ON)

function(_vask_test_group group)
  set(key VASK_TEST_GROUP_${group})
  get_directory_property(flags ${key}_FLAGS)
  get_directory_property(cost ${key}_COST)
  get_directory_property(sources ${key}_SOURCES)
  get_directory_property(deps ${key}_DEPS)
  get_directory_property(defines ${key}_DEFINES)
  get_directory_property(depends ${key}_DEPENDS)
  # Members may share a source (a fixture's support file).
  list(REMOVE_DUPLICATES sources)
  list(REMOVE_DUPLICATES deps)
  _vask_test_program(${group} "${flags}" "${cost}" "${sources}" "${deps}" "${defines}" "${depends}")
endfunction()

function(_vask_test_program name flags cost sources deps defines depends)
  add_executable(test_${name} ${sources})
  if(defines)
    target_compile_definitions(test_${name} PRIVATE ${defines})
  endif()
  if(depends)
    add_dependencies(test_${name} ${depends})
  endif()
  if(GUI IN_LIST flags)
    target_link_libraries(test_${name} PRIVATE vask_testmain_gui)
  else()
    target_link_libraries(test_${name} PRIVATE vask_testmain)
  endif()
  target_link_libraries(test_${name} PRIVATE ${deps} vask_testsupport GTest::gtest GTest::gmock)
  _vask_automoc(test_${name})
  if(GUI IN_LIST flags)
    vask_use_pch(test_${name} TESTS UI)
  else()
    vask_use_pch(test_${name} TESTS)
  endif()
  _vask_unity(test_${name})
  # The tests run as shards of the program: CTest starts each shard as a
  # process of its own (GoogleTest's GTEST_SHARD_INDEX of
  # GTEST_TOTAL_SHARDS), so that a run spends its time on the tests rather
  # than on starting a process, and the server a connection, for every one of
  # them, and still has enough pieces to keep every core busy. About
  # VASK_TESTS_PER_SHARD tests go to a shard, counted in the sources (each
  # TEST...( line, a parameterised test once), in VASK_TEST_SHARDS_MAX shards
  # at most. Each shard writes its
  # GoogleTest report to gtest-results/ in the build folder, where
  # scripts/test counts the tests that ran.
  set(count 0)
  foreach(src ${sources})
    get_filename_component(path ${src} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    if(path MATCHES "\\.cpp$" AND EXISTS ${path})
      file(STRINGS ${path} lines REGEX "^(TEST|TEST_F|TEST_P|TYPED_TEST)\\(")
      list(LENGTH lines n)
      math(EXPR count "${count} + ${n}")
    endif()
  endforeach()
  math(EXPR shards "(${count} + ${VASK_TESTS_PER_SHARD} - 1) / ${VASK_TESTS_PER_SHARD}")
  if(VASK_TEST_SHARDS_MAX GREATER 0 AND shards GREATER VASK_TEST_SHARDS_MAX)
    set(shards ${VASK_TEST_SHARDS_MAX})
  endif()
  if(shards LESS 1)
    set(shards 1)
  endif()
  # A shard without a cost of its own is started by its size (about three
  # tests a second under the sanitizers), so that the large shards a bound
  # makes do not start last and run on alone.
  if(NOT cost)
    math(EXPR cost "(${count} + ${shards} - 1) / ${shards} / 3")
  endif()
  # Labels: the kind, and "folder:<first folder under tests/>" so that one
  # folder's tests run alone (ctest -L '^folder:sales$').
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  string(REGEX REPLACE "/.*" "" folder "${rel}")
  add_dependencies(tests_${folder} test_${name})
  set(fixture "")
  if(CUPS IN_LIST flags)
    target_compile_definitions(test_${name} PRIVATE VASK_TEST_CUPS_DIR="${VASK_TEST_CUPS_DIR}")
    set(fixture cupsd)
    set(kind cups)
  elseif(DATABASE IN_LIST flags)
    set(fixture pgcluster)
    set(kind db)
  else()
    set(kind unit)
  endif()
  math(EXPR last "${shards} - 1")
  foreach(k RANGE ${last})
    set(test test_${name}/${k})
    add_test(NAME ${test} COMMAND test_${name})
    set_property(TEST ${test} PROPERTY TIMEOUT 600)
    set_property(TEST ${test} PROPERTY LABELS ${kind} folder:${folder})
    set_property(TEST ${test} PROPERTY ENVIRONMENT
      VASK_TEST_PGHOST=${VASK_TEST_PGHOST} GTEST_TOTAL_SHARDS=${shards} GTEST_SHARD_INDEX=${k}
      GTEST_OUTPUT=xml:${CMAKE_BINARY_DIR}/gtest-results/test_${name}-${k}.xml)
    if(fixture)
      set_property(TEST ${test} PROPERTY FIXTURES_REQUIRED ${fixture})
    endif()
    if(cost)
      set_property(TEST ${test} PROPERTY COST ${cost})
    endif()
  endforeach()
endfunction()

# vask_bench(<name> SOURCES ... [DEPS ...]): a benchmark program bench_<name>.
function(vask_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(bench_${name} ${ARG_SOURCES})
  target_link_libraries(bench_${name} PRIVATE ${ARG_DEPS} vask_platform)
  _vask_automoc(bench_${name})
  vask_use_pch(bench_${name})
  _vask_unity(bench_${name})
endfunction()
