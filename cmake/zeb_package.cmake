# The Debian package zeb-appraisal_VERSION_ARCH.deb: the programs in
# /usr/bin (zebforms finds the modules beside itself), the laser module's
# sample printer files and templates in /usr/share/zeb-appraisal, a man page
# per program, the README, copyright and changelog. Made with
#   cmake --build build --target package
# and checked by the CTest tests labelled "package".
set(ZEB_PACKAGE_NAME zeb-appraisal)
set(ZEB_DOC_DIR share/doc/${ZEB_PACKAGE_NAME})
set(ZEB_PACKAGING ${CMAKE_SOURCE_DIR}/packaging)
set(ZEB_STAGE ${CMAKE_BINARY_DIR}/packaging)
find_program(ZEB_GZIP gzip REQUIRED)

# gzip -9n: no name or time stamp inside, so the same input gives the same bytes.
function(zeb_gzip input output)
  add_custom_command(OUTPUT ${output}
                     COMMAND ${ZEB_GZIP} -9nc ${input} > ${output}
                     DEPENDS ${input} VERBATIM)
endfunction()

# Man pages: packaging/man/NAME.1.in for every installed program, with the
# version and the sections several pages share filled in.
get_property(ZEB_PROGRAMS GLOBAL PROPERTY ZEB_INSTALLED_PROGRAMS)
file(GLOB ZEB_MAN_PARTS ${ZEB_PACKAGING}/man/*.roff)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ZEB_MAN_PARTS})
file(READ ${ZEB_PACKAGING}/man/data-files.roff ZEB_MAN_DATA_FILES)
file(READ ${ZEB_PACKAGING}/man/environment-terminal.roff ZEB_MAN_ENV_TERMINAL)
file(READ ${ZEB_PACKAGING}/man/environment-printer.roff ZEB_MAN_ENV_PRINTER)
file(READ ${ZEB_PACKAGING}/man/environment-drives.roff ZEB_MAN_ENV_DRIVES)
file(READ ${ZEB_PACKAGING}/man/environment-database.roff ZEB_MAN_ENV_DATABASE)
set(ZEB_MAN_PAGES)
foreach(program IN LISTS ZEB_PROGRAMS)
  set(source ${ZEB_PACKAGING}/man/${program}.1.in)
  if(NOT EXISTS ${source})
    message(WARNING "${program} has no man page (${source}); the package test will fail")
    continue()
  endif()
  configure_file(${source} ${ZEB_STAGE}/man/${program}.1 @ONLY)
  zeb_gzip(${ZEB_STAGE}/man/${program}.1 ${ZEB_STAGE}/man/${program}.1.gz)
  list(APPEND ZEB_MAN_PAGES ${ZEB_STAGE}/man/${program}.1.gz)
endforeach()

configure_file(${ZEB_PACKAGING}/changelog.in ${ZEB_STAGE}/changelog @ONLY)
zeb_gzip(${ZEB_STAGE}/changelog ${ZEB_STAGE}/changelog.gz)
zeb_gzip(${CMAKE_SOURCE_DIR}/README.md ${ZEB_STAGE}/README.md.gz)

# The laser module's printer files and templates, as the sample set has
# them: written by zebsample itself at build time, so there is one source.
set(ZEB_SAMPLE_STAGE ${ZEB_STAGE}/sample)
add_custom_command(OUTPUT ${ZEB_STAGE}/sample.stamp
                   COMMAND ${CMAKE_COMMAND} -E rm -rf ${ZEB_SAMPLE_STAGE}
                   COMMAND zebsample ${ZEB_SAMPLE_STAGE} --comps 0 > /dev/null
                   COMMAND ${CMAKE_COMMAND} -E touch ${ZEB_STAGE}/sample.stamp
                   DEPENDS zebsample VERBATIM)
add_custom_target(package_files ALL DEPENDS ${ZEB_MAN_PAGES} ${ZEB_STAGE}/changelog.gz
                                            ${ZEB_STAGE}/README.md.gz ${ZEB_STAGE}/sample.stamp)

install(FILES ${ZEB_MAN_PAGES} DESTINATION share/man/man1)
install(FILES ${ZEB_STAGE}/README.md.gz ${ZEB_STAGE}/changelog.gz ${ZEB_PACKAGING}/copyright
        DESTINATION ${ZEB_DOC_DIR})
install(DIRECTORY ${ZEB_SAMPLE_STAGE}/ DESTINATION share/${ZEB_PACKAGE_NAME}
        FILES_MATCHING PATTERN "*.tpl" PATTERN "*.FRM" PATTERN "*.FNT" PATTERN "ZEBCERT.DAT")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${ZEB_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "ZEB appraisal maintainers <maintainers@zeb-appraisal.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "appraisal add-ons: market data, extended comments, laser addenda")
set(CPACK_PACKAGE_DESCRIPTION
    "Three add-on programs that residential real-estate appraisers use beside their
forms program, for Linux terminals and LaserJet-class printers: ZEBMKT2 (market
data: comparables 4-6 of the sales comparison grid and the comparable sales
database), ZEBXCOM (extended comments, with a clipboard and a comment library)
and ZEBLASR (laser addenda in PCL, several from page templates).
.
zebforms stands in for the forms program and starts the modules. zebsample
makes a sample data directory; zebpdf turns a captured print job into a PDF.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The shared libraries' packages are found by dpkg-shlibdeps; the PDF
# printer's faces are files, not libraries, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-urw-base35")
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)

# The package test makes the package from this build tree, unpacks it into
# a scratch root and runs every installed program there; lintian then
# checks it. Both need dpkg-dev and lintian (scripts/install-deps.sh).
execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE ZEB_DEB_ARCH
                OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
set(ZEB_DEB_FILE ${CMAKE_BINARY_DIR}/${ZEB_PACKAGE_NAME}_${PROJECT_VERSION}_${ZEB_DEB_ARCH}.deb)
if(NOT ZEB_TESTS)
  return()
endif()
add_test(NAME package_install
         COMMAND sh ${ZEB_PACKAGING}/package_test.sh ${CMAKE_BINARY_DIR} ${ZEB_DEB_FILE}
                 ${PROJECT_VERSION} ${ZEB_PROGRAMS})
add_test(NAME package_lintian
         COMMAND lintian --fail-on error --display-info ${ZEB_DEB_FILE})
set_tests_properties(package_install PROPERTIES LABELS package FIXTURES_SETUP deb)
set_tests_properties(package_lintian PROPERTIES LABELS package FIXTURES_REQUIRED deb)
