# vesk_add_module(NAME <target> [DEPENDS <targets...>] [EXCLUDE <files...>])
# Builds one subsystem library from every .cpp below the calling directory (but the excluded ones,
# named relative to it), so a new source file needs no edit here. Headers are included from the
# project root ("foundation/zstring.h").
function(vesk_add_module)
    cmake_parse_arguments(ARG "" "NAME" "DEPENDS;EXCLUDE" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
    foreach(excluded ${ARG_EXCLUDE})
        list(REMOVE_ITEM sources "${CMAKE_CURRENT_SOURCE_DIR}/${excluded}")
    endforeach()
    if(sources)
        add_library(${ARG_NAME} STATIC ${sources})
        set(scope PUBLIC)
    else()
        # A subsystem whose folder holds only headers (or nothing yet) still names its dependencies.
        add_library(${ARG_NAME} INTERFACE)
        set(scope INTERFACE)
    endif()
    target_include_directories(${ARG_NAME} ${scope} "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${ARG_NAME} ${scope} ${ARG_DEPENDS})
endfunction()

# vesk_add_test_suite(NAME <subsystem> DEPENDS <targets...>)
# One test executable per subsystem from tests/<subsystem>/*_test.cpp, labelled so that
# `ctest -L <subsystem>` runs it alone.
function(vesk_add_test_suite)
    cmake_parse_arguments(ARG "" "NAME" "DEPENDS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${ARG_NAME}/*.cpp")
    if(NOT sources)
        return()
    endif()
    set(target ${ARG_NAME}_tests)
    if(VESK_SANITIZE MATCHES "address")
        list(APPEND sources "${PROJECT_SOURCE_DIR}/tests/sanitizer/keep_libraries_loaded.cpp")
    endif()
    add_executable(${target} ${sources})
    target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${target} PRIVATE ${ARG_DEPENDS} GTest::gtest GTest::gmock GTest::gtest_main)
    gtest_discover_tests(${target}
        WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}"
        PROPERTIES LABELS ${ARG_NAME}
        DISCOVERY_TIMEOUT 60)
endfunction()
