vask_library(contractors
  SOURCES
    kontrahslownik.cpp
    kontrahentvalidation.cpp
    wybkontrahlogic.cpp
  DEPS vask_devices_cards vask_db_records vask_core_settings vask_db_sql Qt6::Core Qt6::Sql)

vask_library(contractors_ui
  SOURCES
    ui/fwybkontscond.cpp
    ui/fwybkontrah.cpp
  DEPS vask_contractors vask_core_ui vask_core_settings Qt6::Widgets)
