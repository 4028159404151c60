# Customer groups and banks with their list dialogs.
vask_library(contractors_groups
  SOURCES
    grupykontrah.cpp
  DEPS vask_contractors vask_core_settings vask_db_sql Qt6::Core Qt6::Sql)

vask_library(contractors_groups_ui
  SOURCES
    ui/fgrupykontr.cpp
  DEPS vask_contractors_groups vask_core_ui vask_core_settings Qt6::Widgets)
