# How a program's tests are registered; called from the program's test directory.
set(CASE_RUNNER ${CMAKE_CURRENT_LIST_DIR}/run_case.py)

# table_row_names(TABLE VAR): the names of the rows "NAME | ..." of the file TABLE; a change
# of the table registers its tests anew.
function(table_row_names table var)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${table})
  file(STRINGS ${table} rows REGEX "^[A-Za-z0-9_]+ *\\|")
  list(TRANSFORM rows REPLACE " *\\|.*" "")
  set(${var} ${rows} PARENT_SCOPE)
endfunction()

# add_unit_tests(PROGRAM): the GoogleTest files unit/*_test.cpp, linked with PROGRAM_core into
# one executable whose tests are discovered one by one.
function(add_unit_tests program)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/unit/*_test.cpp)
  if(sources)
    add_executable(${program}_unit_tests ${sources})
    target_link_libraries(${program}_unit_tests PRIVATE ${program}_core GTest::gtest_main)
    gtest_discover_tests(${program}_unit_tests DISCOVERY_MODE PRE_TEST)
  endif()
endfunction()

# add_case_tests(PROGRAM LABEL DIRECTORY)
# Every directory below DIRECTORY is a case of the target PROGRAM (see run_case.py), the test
# PROGRAM.LABEL.NAME; a case holding a `rows` table is one test per row, PROGRAM.LABEL.NAME.ROW.
# The calling directory is the home of the cases' shared fixtures and stand-ins.
function(add_case_tests program label directory)
  file(GLOB case_dirs LIST_DIRECTORIES true CONFIGURE_DEPENDS ${directory}/*)
  foreach(case_dir IN LISTS case_dirs)
    if(NOT IS_DIRECTORY ${case_dir})
      continue()
    endif()
    get_filename_component(case_name ${case_dir} NAME)
    set(command Python3::Interpreter ${CASE_RUNNER} $<TARGET_FILE:${program}> ${CMAKE_CURRENT_SOURCE_DIR} ${case_dir})
    if(EXISTS ${case_dir}/rows)
      table_row_names(${case_dir}/rows rows)
      if(NOT rows)
        message(FATAL_ERROR "${case_dir}/rows holds no row")
      endif()
      set(tests)
      foreach(row IN LISTS rows)
        add_test(NAME ${program}.${label}.${case_name}.${row} COMMAND ${command} --row ${row})
        list(APPEND tests ${program}.${label}.${case_name}.${row})
      endforeach()
    else()
      add_test(NAME ${program}.${label}.${case_name} COMMAND ${command})
      set(tests ${program}.${label}.${case_name})
    endif()
    set_tests_properties(${tests} PROPERTIES SKIP_RETURN_CODE 77)
  endforeach()
endfunction()
