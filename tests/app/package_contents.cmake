# Makes the Debian package from the build's CPack configuration into a temporary folder (the
# program as built, nothing rebuilt) and checks what it holds and what it depends on.
#   cmake -DCPACK=<cpack> -DCONFIG=<build>/CPackConfig.cmake -DWORK=<folder> -DVERSION=<x.y.z.w> -P package_contents.cmake

function(fail)
    string(JOIN "" text ${ARGN})
    message(FATAL_ERROR "${text}")
endfunction()

function(run out)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE code OUTPUT_VARIABLE stdout ERROR_VARIABLE stderr)
    if(NOT code EQUAL 0)
        fail("${ARGN} failed (${code}):\n${stdout}\n${stderr}")
    endif()
    set(${out} "${stdout}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
# The build's configuration as it is, except that CPack does not build first (it would
# build every target): the build's install rules put what is built into a tree, as CPack
# does, and the package is made from that tree.
include("${CONFIG}")
set(ENV{DESTDIR} "${WORK}/tree")
list(GET CPACK_INSTALL_CMAKE_PROJECTS 0 buildDir)
run(ignored "${CMAKE_COMMAND}" --install "${buildDir}" --prefix "${CPACK_PACKAGING_INSTALL_PREFIX}")
unset(ENV{DESTDIR})
file(WRITE "${WORK}/CPackConfig.cmake" "include(\"${CONFIG}\")
unset(CPACK_INSTALL_CMAKE_PROJECTS)
set(CPACK_SET_DESTDIR OFF)
set(CPACK_INSTALLED_DIRECTORIES \"${WORK}/tree;.\")
")
run(ignored "${CPACK}" --config "${WORK}/CPackConfig.cmake" -B "${WORK}")
file(GLOB packages "${WORK}/*.deb")
list(LENGTH packages count)
if(NOT count EQUAL 1)
    fail("expected one package in ${WORK}, found: ${packages}")
endif()
set(deb "${packages}")
get_filename_component(debName "${deb}" NAME)
if(NOT debName MATCHES "^generator-qkw_${VERSION}_[a-z0-9]+\\.deb$")
    fail("unexpected package file name ${debName}")
endif()

# What is installed where, and nothing that belongs to the system's own databases.
run(contents dpkg-deb --contents "${deb}")
foreach(expected
        "-rwxr-xr-x [^\n]* ./usr/bin/generator-qkw\n"
        " ./usr/share/applications/generator-qkw.desktop\n"
        " ./usr/share/mime/packages/generator-qkw.xml\n"
        " ./usr/share/icons/hicolor/64x64/apps/generator-qkw.png\n")
    if(NOT contents MATCHES "${expected}")
        fail("the package lacks ${expected}; it holds:\n${contents}")
    endif()
endforeach()
string(REGEX MATCHALL " \\./[^\n]*[^/\n]\n" files "${contents}")
foreach(file IN LISTS files)
    if(NOT file MATCHES "^ \\./usr/(bin/generator-qkw|share/(applications|mime/packages|icons/hicolor/64x64/apps)/generator-qkw\\.[a-z]+)\n$")
        fail("the package holds an unexpected file:${file}")
    endif()
endforeach()

# The control fields: name, version, and the dependencies found by dpkg-shlibdeps next to
# the ones named by hand.
run(package dpkg-deb --field "${deb}" Package)
run(version dpkg-deb --field "${deb}" Version)
run(depends dpkg-deb --field "${deb}" Depends)
if(NOT package STREQUAL "generator-qkw\n" OR NOT version STREQUAL "${VERSION}\n")
    fail("Package/Version: ${package} ${version}")
endif()
foreach(dependency libc6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 libxml2 zlib1g
        qt6-translations-l10n fonts-liberation)
    if(NOT depends MATCHES "(^|, )${dependency}( |,|\n)")
        fail("Depends lacks ${dependency}: ${depends}")
    endif()
endforeach()

# The menu entry opens .qkw files: its type is the one the file-type description declares.
file(MAKE_DIRECTORY "${WORK}/unpacked")
run(ignored dpkg-deb --extract "${deb}" "${WORK}/unpacked")
file(READ "${WORK}/unpacked/usr/share/applications/generator-qkw.desktop" desktop)
file(READ "${WORK}/unpacked/usr/share/mime/packages/generator-qkw.xml" mime)
string(REGEX MATCH "mime-type type=\"([^\"]+)\"" ignored "${mime}")
set(type "${CMAKE_MATCH_1}")
if(type STREQUAL "" OR NOT desktop MATCHES "\nMimeType=[^\n]*${type}" OR NOT desktop MATCHES "\nExec=generator-qkw ")
    fail("the menu entry does not open ${type} files:\n${desktop}")
endif()
if(NOT mime MATCHES "pattern=\"\\*\\.qkw\"")
    fail("the file type does not claim *.qkw:\n${mime}")
endif()
file(REMOVE_RECURSE "${WORK}")
