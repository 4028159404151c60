vask_library(contractors_nipsim SOURCES nipsimulator.cpp DEPS vask_testsupport_http Qt6::Core)
vask_tests(contractors_nip DATABASE SOURCES nipweryfikacja_test.cpp
           DEPS vask_contractors_nip vask_contractors_nipsim)
vask_tests(contractors_kontrahvat DATABASE SOURCES kontrahvat_test.cpp
           DEPS vask_contractors_nip vask_contractors_nipsim)
vask_tests(contractors_listazrt DATABASE SOURCES listazrt_test.cpp DEPS vask_contractors_nip)
vask_tests(contractors_guskonfig_ui DATABASE GUI SOURCES fguskonfig_test.cpp DEPS vask_contractors_nip_ui Qt6::Test)
