# Copies every file under SRC to DST unless a file of that name is already there.
file(GLOB_RECURSE files RELATIVE ${SRC} ${SRC}/*)
foreach(f ${files})
    if(NOT EXISTS ${DST}/${f})
        get_filename_component(sub ${f} DIRECTORY)
        file(COPY ${SRC}/${f} DESTINATION ${DST}/${sub})
    endif()
endforeach()
