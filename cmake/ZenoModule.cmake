# One static library per feature folder; every .cpp in the folder (but the program entries)
# belongs to it, so adding a class needs no edit here.
function(zenov2_module name dir)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
    list(FILTER sources EXCLUDE REGEX ".*/main_[^/]*\\.cpp$")
    if(NOT dir MATCHES "/metafile$")
        list(FILTER sources EXCLUDE REGEX "/metafile/")
    endif()
    # The PDF reader is a module of its own, loaded at run time.
    list(FILTER sources EXCLUDE REGEX "/pdfreader/")
    # The PDF writing library is linked into the drawing helper alone.
    list(FILTER sources EXCLUDE REGEX "/pdfunderlay/")
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARGN})
endfunction()

# One GoogleTest program per test folder, run by ctest.
function(zenov2_test_folder name dir)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
    if(NOT dir MATCHES "/metafile$")
        list(FILTER sources EXCLUDE REGEX "/metafile/")
    endif()
    if(NOT sources)
        return()
    endif()
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE zenov2_testsupport ${ARGN})
    target_compile_definitions(${name} PRIVATE ${ZENOV2_MODULE_FOLDER_DEFINE})
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ZENOV2_TEST_DATA=${CMAKE_SOURCE_DIR}/data"
        WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
        TIMEOUT 600)
endfunction()
