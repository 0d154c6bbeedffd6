# The Debian package (`cpack -G DEB` in the build folder, or the `package`
# target): what `cmake --install` lays out, under /usr, with the run-time
# packages apt must bring along.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zanthe)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# zanthe_<version>_<architecture>.deb, the name apt and dpkg expect.
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGE_CONTACT "Zanthe developers <support@zanthe.example>")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://zanthe.example/")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "cadre records, approval forms and rosters for personnel offices")
set(CPACK_PACKAGE_DESCRIPTION
    "Zanthe keeps one document per group of cadres, one record of about ninety
items per person, and makes from it the cadre appointment and removal approval
form and cadre rosters, shown on screen, printed or written as PDF. Its
interface is in Simplified Chinese.

干部任免审批表：每组干部一个文档，每人一份约九十项的记录，由此生成干部任免审批表
和干部花名册，可显示、打印或导出为PDF文件。")
# The programs carry no debugging symbols in the package.
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# Shared libraries are found by dpkg-shlibdeps; the report view control is
# the package's own, found in its private folder through the RPATH.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the programs load or start by name rather than link: the SQLite
# driver of Qt's SQL module, the Chinese faces (the reports' Song face is
# AR PL UMing), the print server's client for printing, and xdg-open for
# the help page, the web site and the report in a browser.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt6sql6-sqlite, fonts-noto-cjk, fonts-arphic-uming, cups-client, xdg-utils")
# Qt's own dialogs and buttons in Chinese.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")

include(CPack)

# What the package holds, built without the tests and benchmarks.
add_custom_target(zanthe_package_files DEPENDS Zanthe Lumeth Corvane zanthe_data zanthe_papers)
