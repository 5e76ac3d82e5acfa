# Shared build settings: compiler cache, warnings, sanitizers and the test helper.

find_program(TOLVAR_CCACHE ccache)
if(TOLVAR_CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER "${TOLVAR_CCACHE}")
endif()

# A cold build is mostly the same headers (GoogleTest, Qt, the form kit) read again and again:
# unity builds compile a target's sources in batches, and precompiled headers (below) hold
# GoogleTest and Qt. TOLVAR_UNITY=OFF builds file by file, to check that each file stands alone.
if(TOLVAR_UNITY)
  set(CMAKE_UNITY_BUILD ON)
  set(CMAKE_UNITY_BUILD_BATCH_SIZE 8)
endif()
# A form file declares its tables under the names every form uses (kControls, kKept, kRules),
# so form files compile on their own; they are small and read only the form kit's headers.
function(tolvar_form_files_alone target)
  get_target_property(sources ${target} SOURCES)
  get_target_property(folder ${target} SOURCE_DIR)
  list(FILTER sources INCLUDE REGEX "_forms?\\.cpp$")
  list(TRANSFORM sources PREPEND "${folder}/" REGEX "^[^/]")
  if(sources)
    set_source_files_properties(${sources} TARGET_DIRECTORY ${target}
                                PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endif()
endfunction()
# Called once all sources are known (dialogue families add theirs after the target is made).
function(tolvar_unity_rules target)
  if(TOLVAR_UNITY)
    cmake_language(EVAL CODE "cmake_language(DEFER DIRECTORY [[${PROJECT_SOURCE_DIR}]] CALL tolvar_form_files_alone [[${target}]])")
  endif()
endfunction()
# lld links the large test programs several times faster than the default linker.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld TOLVAR_HAS_LLD)
if(TOLVAR_HAS_LLD)
  add_link_options(-fuse-ld=lld)
endif()

add_library(tolvar_options INTERFACE)
target_compile_options(tolvar_options INTERFACE -Wall -Wextra)
# The fuzzers run with the sanitizers, so the libraries they link get them too.
if(TOLVAR_SANITIZE OR TOLVAR_FUZZ)
  target_compile_options(tolvar_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(tolvar_options INTERFACE -fsanitize=address,undefined)
endif()
if(TOLVAR_FUZZ)
  # Coverage instrumentation for every library the fuzzers link.
  target_compile_options(tolvar_options INTERFACE -fsanitize=fuzzer-no-link)
endif()

# tolvar_library(name SOURCES ... [DEPENDS ...]): a static library of our own code.
function(tolvar_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  tolvar_unity_rules(${name})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC tolvar_options ${ARG_DEPENDS})
endfunction()

# tolvar_headers(name HEADERS ... [DEPENDS ...]): a header-only library of our own code, so that
# its headers belong to a target and its users say that they use it.
function(tolvar_headers name)
  cmake_parse_arguments(ARG "" "" "HEADERS;DEPENDS" ${ARGN})
  add_library(${name} INTERFACE ${ARG_HEADERS})
  target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} INTERFACE ${ARG_DEPENDS})
endfunction()

set(TOLVAR_ASAN_OPTIONS "detect_leaks=1:check_initialization_order=1")

# tolvar_test(name SOURCES ... [DEPENDS ...] [QT] [RERUN_AFTER_TRACER_FAULT]): one test executable
# per library or program. Every test program may use the shared test helpers of testing/
# (tolvar_testing). Tests find their build tree through TOLVAR_BINARY_DIR; the data they read sits
# in the repository. RERUN_AFTER_TRACER_FAULT: under the sanitizers, a program whose outside
# libraries leave threads running at exit is run once more when every test passed and only
# LeakSanitizer's own tracer then died (testing/rerun_after_tracer_fault.sh), which it says.
function(tolvar_test name)
  if(NOT TOLVAR_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "QT;RERUN_AFTER_TRACER_FAULT" "" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE tolvar_options ${ARG_DEPENDS} tolvar_testing GTest::gtest GTest::gmock GTest::gtest_main)
  set_property(TARGET ${name} PROPERTY TOLVAR_TEST ON)
  tolvar_unity_rules(${name})
  if(ARG_QT)
    tolvar_qt_pch(${name})
  else()
    tolvar_test_pch(${name})
  endif()
  target_compile_definitions(${name} PRIVATE
    TOLVAR_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    TOLVAR_BINARY_DIR="${PROJECT_BINARY_DIR}")
  if(TOLVAR_SANITIZE AND ARG_RERUN_AFTER_TRACER_FAULT)
    add_test(NAME ${name} COMMAND sh ${PROJECT_SOURCE_DIR}/testing/rerun_after_tracer_fault.sh
                                  $<TARGET_FILE:${name}> --gtest_brief=1)
  else()
    add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
  endif()
  set(env "")
  if(ARG_QT)
    list(APPEND env "QT_QPA_PLATFORM=offscreen")
  endif()
  if(TOLVAR_SANITIZE)
    # Any finding fails the test, also in the programs it starts (they inherit the options).
    # Leaks that outside libraries keep on purpose are suppressed by name.
    list(APPEND env
      "ASAN_OPTIONS=${TOLVAR_ASAN_OPTIONS}"
      "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
      "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/testing/lsan_suppressions.txt:print_suppressions=0")
  endif()
  if(env)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}")
  endif()
endfunction()

# tolvar_test_full_leak_stacks(name): under the sanitizers, the test and the programs it starts
# record whole allocation stacks (several times slower). The ODBC drivers unload the library
# that made their leaks before the leak check, so only frames further up can be matched.
function(tolvar_test_full_leak_stacks name)
  if(TOLVAR_SANITIZE AND TARGET ${name})
    set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT "ASAN_OPTIONS=${TOLVAR_ASAN_OPTIONS}:fast_unwind_on_malloc=0")
  endif()
endfunction()

# tolvar_test_locales(name): the test runs with the de_DE and tr_TR locales that the conventions'
# build compiles (platform/conventions/tests/locales.h), where the system has their sources.
function(tolvar_test_locales name)
  get_property(locales GLOBAL PROPERTY TOLVAR_TEST_LOCALES)
  if(TARGET ${name} AND TARGET conventions_test_locale AND locales)
    add_dependencies(${name} conventions_test_locale)
    set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT "LOCPATH=${locales}")
  endif()
endfunction()

# Precompiled headers. One precompiled header serves every target of a kind, since compiling it
# takes longer than most sources: Qt's for the Qt libraries, Qt's with GoogleTest's for the Qt
# test programs, GoogleTest's for the others. The targets of a kind compile with the same flags
# (tolvar_options, GoogleTest's and Qt's); the definitions that differ (test folders) are not
# used by these headers.
function(tolvar_pch_base base)
  cmake_parse_arguments(ARG "" "" "LIBRARIES;HEADERS" ${ARGN})
  if(NOT TARGET ${base})
    file(WRITE "${PROJECT_BINARY_DIR}/${base}.cpp" "// The precompiled headers are built with this file.\n")
    add_library(${base} STATIC "${PROJECT_BINARY_DIR}/${base}.cpp")
    target_link_libraries(${base} PUBLIC tolvar_options ${ARG_LIBRARIES})
    target_precompile_headers(${base} PRIVATE ${ARG_HEADERS})
  endif()
endfunction()

# tolvar_qt_pch(target): precompiled Qt headers for a Qt target (a Qt test program gets them
# from tolvar_test ... QT, with GoogleTest's).
function(tolvar_qt_pch target)
  get_target_property(is_test ${target} TOLVAR_TEST)
  if(is_test)
    tolvar_pch_base(tolvar_qt_test_pch_base
                    LIBRARIES Qt6::Widgets Qt6::Gui Qt6::Core GTest::gtest GTest::gmock
                    HEADERS <QtWidgets> <QtGui> <QtCore> <gmock/gmock.h> <gtest/gtest.h>)
    target_precompile_headers(${target} REUSE_FROM tolvar_qt_test_pch_base)
  else()
    tolvar_pch_base(tolvar_qt_pch_base LIBRARIES Qt6::Widgets Qt6::Gui Qt6::Core
                    HEADERS <QtWidgets> <QtGui> <QtCore>)
    target_precompile_headers(${target} REUSE_FROM tolvar_qt_pch_base)
  endif()
endfunction()

# tolvar_test_pch(target): precompiled GoogleTest headers for a test program without Qt.
function(tolvar_test_pch target)
  tolvar_pch_base(tolvar_test_pch_base LIBRARIES GTest::gtest GTest::gmock
                  HEADERS <gmock/gmock.h> <gtest/gtest.h>)
  target_precompile_headers(${target} REUSE_FROM tolvar_test_pch_base)
endfunction()

# dialogue_family(area COMMANDS ... COMMAND_TESTS ... DIALOGUES ... DIALOGUE_TESTS ...): one family
# of an area's dialogues adds its sources to the area's targets: <area>_commands and
# <area>_commands_tests (Qt-free), <area>_dialogues and <area>_dialogues_tests (with Qt), each
# where it is built.
function(dialogue_family area)
  cmake_parse_arguments(ARG "" "" "COMMANDS;COMMAND_TESTS;DIALOGUES;DIALOGUE_TESTS" ${ARGN})
  target_sources(${area}_commands PRIVATE ${ARG_COMMANDS})
  if(TARGET ${area}_commands_tests)
    target_sources(${area}_commands_tests PRIVATE ${ARG_COMMAND_TESTS})
  endif()
  if(TARGET ${area}_dialogues)
    target_sources(${area}_dialogues PRIVATE ${ARG_DIALOGUES})
  endif()
  if(TARGET ${area}_dialogues_tests)
    target_sources(${area}_dialogues_tests PRIVATE ${ARG_DIALOGUE_TESTS})
  endif()
endfunction()
