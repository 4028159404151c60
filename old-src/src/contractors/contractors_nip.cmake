# Tax-identifier checks against the register of VAT payers and VIES, the
# buyer's VAT status, the fleet confirmation option and the fuel company's
# group customer list.
vask_library(contractors_nip
  SOURCES
    gusklient.cpp
    nipweryfikacja.cpp
    kontrahvat.cpp
    listazrt.cpp
  DEPS vask_contractors vask_core_log vask_core_settings vask_db_sql vask_net Qt6::Core Qt6::Sql)

vask_library(contractors_nip_ui
  SOURCES
    ui/nipmodule.cpp
    ui/fguskonfig.cpp
    ui/nipopeners.cpp
  DEPS vask_contractors_nip vask_core_modules vask_admin_users vask_core_ui vask_core_settings Qt6::Widgets)
vask_module(vask_contractors_nip_ui vask::contractors::NipModule)
