# Read by cpack before it builds the packages: the newest entries of the
# Debian changelog (packaging/changelog.in) and of the AppStream releases
# must name the version being packaged; add one to each with a new version.
file(READ "${CPACK_ORVAN_CHANGELOG}" head LIMIT 200)
string(REGEX MATCH "^[^\n]*" first "${head}")
set(expected "${CPACK_PACKAGE_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE}")
if(NOT first MATCHES "^orvan \\(${expected}\\) ")
  message(FATAL_ERROR "${CPACK_ORVAN_CHANGELOG}: the newest entry is \"${first}\", not version ${expected}.")
endif()
file(STRINGS "${CPACK_ORVAN_METAINFO}" releases REGEX "<release ")
list(GET releases 0 newest)
if(NOT newest MATCHES "version=\"${CPACK_PACKAGE_VERSION}\"")
  message(FATAL_ERROR "${CPACK_ORVAN_METAINFO}: the newest release is \"${newest}\", "
                      "not version ${CPACK_PACKAGE_VERSION}.")
endif()
