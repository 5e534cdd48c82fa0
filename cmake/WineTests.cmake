# Windows test programs run under Wine in a private prefix inside the build
# tree: one wineboot per tree (the fixture "wine_prefix"), its windows placed
# by Wine itself (Xvfb has no window manager), wineserver -k at the end.
if(CMAKE_CROSSCOMPILING)
  set(OMBREL_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_SOURCE_DIR}/tools/wine-exec)
  add_test(NAME wine_prefix_init COMMAND ${CMAKE_SOURCE_DIR}/tools/wine-prefix init --unmanaged)
  add_test(NAME wine_prefix_stop COMMAND ${CMAKE_SOURCE_DIR}/tools/wine-prefix stop)
  set_tests_properties(wine_prefix_init PROPERTIES FIXTURES_SETUP wine_prefix
                       ENVIRONMENT "WINEPREFIX=${OMBREL_WINEPREFIX}")
  set_tests_properties(wine_prefix_stop PROPERTIES FIXTURES_CLEANUP wine_prefix
                       ENVIRONMENT "WINEPREFIX=${OMBREL_WINEPREFIX}")
endif()

# Everything the tests labelled "engine" run: the sanitizer tree builds only
# this. Test programs join it through ombrel_add_gtest; a tool that such a
# test runs joins it where the test is added.
add_custom_target(engine_tests)

# A GoogleTest program: natively a plain test, on Windows a test run under
# Wine in the build tree's prefix.
function(ombrel_add_gtest name)
  cmake_parse_arguments(T "" "" "LABELS;FIXTURES" ${ARGN})
  add_test(NAME ${name} COMMAND ${name} --gtest_color=no)
  # The test files of one program compiled as one: GoogleTest's headers are
  # read once per program instead of once per file.
  set_target_properties(${name} PROPERTIES UNITY_BUILD ON)
  # A test file's own fixtures live in unnamed namespaces, which GCC would
  # name on every test once the file is included into the unit.
  target_compile_options(${name} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  if("engine" IN_LIST T_LABELS)
    add_dependencies(engine_tests ${name})
  endif()
  set(fixtures ${T_FIXTURES})
  set(env "")
  if(CMAKE_CROSSCOMPILING)
    list(APPEND fixtures wine_prefix)
    set(env "WINEPREFIX=${OMBREL_WINEPREFIX}")
  endif()
  set_tests_properties(${name} PROPERTIES LABELS "${T_LABELS}")
  if(fixtures)
    set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED "${fixtures}")
  endif()
  if(env)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}")
  endif()
endfunction()

# A copy of the program (its three binaries, languages and images) in a
# folder of some tests' own, made again on every build: a test program that
# is up to date says nothing about the program it drives, whose changes
# must reach the copy all the same.
function(ombrel_copy_program name prog_dir)
  add_custom_target(${name} ALL
    COMMAND ${CMAKE_COMMAND} -E make_directory ${prog_dir}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:Ombrel> $<TARGET_FILE:Pelnor> $<TARGET_FILE:Tarvik> ${prog_dir}
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_BINARY_DIR}/bin/language ${prog_dir}/language
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_BINARY_DIR}/bin/img ${prog_dir}/img
    VERBATIM)
  add_dependencies(${name} Ombrel Pelnor Tarvik ombrel_languages ombrel_img)
endfunction()
