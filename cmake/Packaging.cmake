# Installation (cmake --install) and Debian packages (cpack -G DEB), one
# package per component:
#   orvan          the program, its sound and help, desktop entry, icon,
#                  AppStream metadata and /etc/orvan/orvan.ini
#   orvan-tools    orvan-db
#   orvan-settime  the clock helper; its postinst grants it cap_sys_time
# scripts/build-packages.sh configures with the prefix /usr, builds the
# packages and checks them with lintian.

set(ORVAN_PACKAGE_MAINTAINER "Orvan maintainers <maintainers@users.noreply.c-seed-7ef5eec0.example>"
    CACHE STRING "Maintainer of the Debian packages")

set(pkg ${CMAKE_SOURCE_DIR}/packaging)
set(gen ${CMAKE_BINARY_DIR}/packaging)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# Manual pages and the changelog are installed compressed; -n leaves out the
# name and time, so a rebuild gives the same bytes.
configure_file(${pkg}/changelog.in ${gen}/changelog.Debian @ONLY)
set(compressed)
foreach(src ${pkg}/orvan.1 ${pkg}/orvan-db.1 ${pkg}/orvan-settime.1 ${gen}/changelog.Debian)
  get_filename_component(name ${src} NAME)
  add_custom_command(OUTPUT ${gen}/${name}.gz
    COMMAND sh -c "gzip -9nc \"$1\" > \"$2\"" sh ${src} ${gen}/${name}.gz
    DEPENDS ${src} VERBATIM)
  list(APPEND compressed ${gen}/${name}.gz)
endforeach()
add_custom_target(orvan_packaging_files ALL DEPENDS ${compressed})

set(man1 ${CMAKE_INSTALL_MANDIR}/man1)

install(TARGETS orvan RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT program)
# Where programDataFile (common/datafiles.h) looks when the program's folder has none.
install(FILES resources/orvan.wav DESTINATION ${CMAKE_INSTALL_DATADIR}/orvan COMPONENT program)
install(DIRECTORY help/ DESTINATION ${CMAKE_INSTALL_DATADIR}/orvan/help COMPONENT program)
install(FILES ${pkg}/orvan.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT program)
install(FILES ${pkg}/orvan.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        COMPONENT program)
install(FILES ${pkg}/cz.orvan.orvan.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
        COMPONENT program)
# Read first of the configuration files (ConfigFiles in app/config.h).
install(FILES ${pkg}/orvan.ini DESTINATION ${ORVAN_CONFIG_DIR} COMPONENT program)
install(FILES ${gen}/orvan.1.gz DESTINATION ${man1} COMPONENT program)

install(TARGETS orvan-db RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT tools)
install(FILES ${gen}/orvan-db.1.gz DESTINATION ${man1} COMPONENT tools)

# Beside the program, where HelperClockSetter looks for it.
install(TARGETS orvan-settime RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT settime)
install(FILES ${gen}/orvan-settime.1.gz DESTINATION ${man1} COMPONENT settime)

foreach(component_package program:orvan tools:orvan-tools settime:orvan-settime)
  string(REPLACE ":" ";" cp ${component_package})
  list(GET cp 0 component)
  list(GET cp 1 package)
  install(FILES ${pkg}/copyright ${gen}/changelog.Debian.gz
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package} COMPONENT ${component})
endforeach()

set(CPACK_PACKAGE_NAME orvan)
set(CPACK_PACKAGE_VENDOR "Orvan")
set(CPACK_PACKAGE_CONTACT "${ORVAN_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)
# The paths compiled into the program follow the configured prefix.
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_COMPONENTS_ALL program tools settime)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Checked at packaging time: the changelog and the metadata name the version.
set(CPACK_ORVAN_CHANGELOG ${pkg}/changelog.in)
set(CPACK_ORVAN_METAINFO ${pkg}/cz.orvan.orvan.metainfo.xml)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_SOURCE_DIR}/cmake/CPackChecks.cmake)

# dpkg-shlibdeps finds the libraries (libfbclient2, Qt, libical); the rest is
# named here. The embedded engine opens database files in-process.
set(CPACK_DEBIAN_PROGRAM_PACKAGE_NAME orvan)
set(CPACK_DEBIAN_PROGRAM_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PROGRAM_PACKAGE_RECOMMENDS
    "orvan-tools, orvan-settime, firebird3.0-server-core, qt6-translations-l10n, fonts-dejavu-core, fonts-symbola")
set(CPACK_COMPONENT_PROGRAM_DESCRIPTION
    "office organiser: shared calendar, tasks, address book
Orvan is a multi-user office organiser with a Czech user interface. The
workstations of a small office share one Firebird database: a month calendar
of events, tasks with deadlines, alarms, an address book, a vehicle logbook
and overview lists of every table. Every record carries group rights, so each
user sees and changes only what his groups allow.
.
The database is named in /etc/orvan/orvan.ini or the user's
~/.config/orvan/orvan.ini; orvan-db (package orvan-tools) creates it.")

set(CPACK_DEBIAN_TOOLS_PACKAGE_NAME orvan-tools)
set(CPACK_DEBIAN_TOOLS_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_TOOLS_PACKAGE_RECOMMENDS "firebird3.0-server-core")
set(CPACK_COMPONENT_TOOLS_DESCRIPTION
    "database tool for the Orvan office organiser
orvan-db creates Orvan databases (embedded files or on a Firebird server),
upgrades them to the program's schema version, makes a server enforce the
record rights, runs SQL scripts, imports and exports iCalendar and vCard
files and lists the agenda of a range of days.")

set(CPACK_DEBIAN_SETTIME_PACKAGE_NAME orvan-settime)
set(CPACK_DEBIAN_SETTIME_PACKAGE_SECTION admin)
set(CPACK_DEBIAN_SETTIME_PACKAGE_DEPENDS "libcap2-bin, passwd")
set(CPACK_DEBIAN_SETTIME_PACKAGE_CONTROL_EXTRA ${pkg}/debian/orvan-settime/postinst)
set(CPACK_COMPONENT_SETTIME_DESCRIPTION
    "clock helper for the Orvan office organiser
orvan-settime sets the system clock to one UTC time and does nothing else;
Orvan runs it after reading the time from an SNTP server. The installation
gives it the capability cap_sys_time and lets only the members of the group
orvan-cas run it.")

set(CPACK_DEBIAN_PROGRAM_PACKAGE_CONTROL_EXTRA ${pkg}/debian/orvan/conffiles)

include(CPack)
