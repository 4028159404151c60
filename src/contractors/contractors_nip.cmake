# Tax-identifier checks against the register of VAT payers and VIES, the
# buyer's VAT status, the fleet confirmation option and the fuel company's
# group customer list.
if(NOT TARGET PkgConfig::CURL)
  pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
endif()

vask_library(contractors_nip
  SOURCES
    gusklient.cpp
    nipweryfikacja.cpp
  DEPS vask_contractors vask_core_log vask_core_settings vask_db_sql PkgConfig::CURL Qt6::Core Qt6::Sql)
