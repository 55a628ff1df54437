# Runs with cmake -P. MODE=install: cmake --install into WORK and run the programs there;
# MODE=package: build the .deb, unpack it with dpkg -x and run the renderer from it;
# MODE=mime: the MIME type file through update-mime-database.
cmake_minimum_required(VERSION 3.25)

function(fail)
    message(FATAL_ERROR ${ARGN})
endfunction()

function(must_exist root)
    foreach(f ${ARGN})
        if(NOT EXISTS ${root}/${f})
            fail("missing after install: ${root}/${f}")
        endif()
    endforeach()
endfunction()

# One run of the installed renderer with the given arguments; it must write the file named.
function(render written)
    execute_process(COMMAND ${env} ${prefix}/bin/zenov2-render --out ${WORK}/${written} ${ARGN}
                    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
        fail("installed zenov2-render ${ARGN} failed (${rc}): ${out}${err}")
    endif()
    must_exist(${WORK} ${written})
endfunction()

# The installed renderer, with a fresh home: it must find Default.sen through the data
# folder filled from ../share/zenov2, and write a picture; over a PDF plan it must find its
# PDF module in ../lib/zenov2.
function(run_renderer prefix)
    set(home ${WORK}/home)
    file(REMOVE_RECURSE ${home})
    file(MAKE_DIRECTORY ${home})
    set(env ${CMAKE_COMMAND} -E env HOME=${home} XDG_DATA_HOME=${home}/.local/share
            XDG_CONFIG_HOME=${home}/.config ZENOV2_REGISTRY=${home}/registry.txt
            QT_QPA_PLATFORM=offscreen)
    render(out.bmp --area 200x150 --center 100,75)
    must_exist(${home}/.local/share/zenov2 Default.sen Henkaku.dat)
    render(pdf.png --picture ${PDF} --center 10,10 --save-work ${WORK}/work.zenov2)
    # What the thumbnailer entry runs.
    render(thumb.png --work ${WORK}/work.zenov2 --whole --size 64)
endfunction()

if(MODE STREQUAL "mime")
    file(REMOVE_RECURSE ${WORK})
    file(MAKE_DIRECTORY ${WORK}/packages)
    file(COPY_FILE ${SRC} ${WORK}/packages/zenov2.xml)
    execute_process(COMMAND ${TOOL} ${WORK} RESULT_VARIABLE rc ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
        fail("update-mime-database failed: ${err}")
    endif()
    must_exist(${WORK} application/x-zenov2-sen.xml)
    file(READ ${WORK}/globs2 globs)
    if(NOT globs MATCHES "application/x-zenov2-sen:\\*\\.sen")
        fail("*.sen is not mapped to the SEN type:\n${globs}")
    endif()
    must_exist(${WORK} application/x-zenov2-work.xml)
    if(NOT globs MATCHES "application/x-zenov2-work:\\*\\.zenov2")
        fail("*.zenov2 is not mapped to the work type:\n${globs}")
    endif()
    return()
endif()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

if(MODE STREQUAL "install")
    set(prefix ${WORK}/prefix)
    execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix}
                    RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
        fail("cmake --install failed: ${err}")
    endif()
elseif(MODE STREQUAL "package")
    find_program(DPKG_DEB dpkg-deb)
    if(NOT DPKG_DEB)
        message("dpkg-deb is missing: skipped")
        cmake_language(EXIT 77)
    endif()
    execute_process(COMMAND ${CPACK} -G DEB -B ${WORK}/out --config ${BUILD}/CPackConfig.cmake
                    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    file(GLOB debs ${WORK}/out/*.deb)
    if(NOT rc EQUAL 0 OR NOT debs)
        fail("cpack failed (${rc}): ${out}${err}")
    endif()
    execute_process(COMMAND ${DPKG_DEB} -x ${debs} ${WORK}/root RESULT_VARIABLE rc)
    execute_process(COMMAND ${DPKG_DEB} -f ${debs} Depends OUTPUT_VARIABLE depends)
    if(NOT rc EQUAL 0 OR NOT depends MATCHES "libqt6widgets6" OR NOT depends MATCHES "libqt6pdf6")
        fail("the package does not unpack or lacks its Qt dependencies: ${depends}")
    endif()
    set(prefix ${WORK}/root/usr)
else()
    fail("unknown MODE ${MODE}")
endif()

must_exist(${prefix} bin/zenov2 bin/zenov2-render lib/zenov2/libzenov2-pdf.so
    lib/zenov2/zenov2-decode lib/zenov2/zenov2-draw-pdf
    share/zenov2/Default.sen share/zenov2/Henkaku.dat share/zenov2/ZENOV2.html
    share/applications/org.zenov2.Zenov2.desktop
    share/icons/hicolor/scalable/apps/org.zenov2.Zenov2.svg
    share/metainfo/org.zenov2.Zenov2.metainfo.xml share/mime/packages/zenov2.xml
    share/thumbnailers/zenov2.thumbnailer)
run_renderer(${prefix})

# --version and --help answer without a display.
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
                        QT_QPA_PLATFORM=xcb ${prefix}/bin/zenov2 --version
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "ゼノラ Ver2\\.10")
    fail("zenov2 --version (${rc}): ${out}${err}")
endif()

# Without its PDF module (a damaged installation) a PDF plan is refused with a message that
# names the module; nothing is written.
if(MODE STREQUAL "install")
    file(REMOVE ${prefix}/lib/zenov2/libzenov2-pdf.so)
    set(home ${WORK}/home)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env HOME=${home} XDG_DATA_HOME=${home}/.local/share
                ZENOV2_REGISTRY=${home}/registry.txt QT_QPA_PLATFORM=offscreen
                ${prefix}/bin/zenov2-render --out ${WORK}/no-module.png --picture ${PDF}
                --center 10,10
        RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(rc EQUAL 0 OR NOT err MATCHES "libzenov2-pdf\\.so" OR EXISTS ${WORK}/no-module.png)
        fail("a PDF plan without the PDF module (${rc}): ${out}${err}")
    endif()
endif()
