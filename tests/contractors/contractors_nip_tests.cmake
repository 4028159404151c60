vask_library(contractors_nipsim SOURCES nipsimulator.cpp DEPS Qt6::Core Qt6::Network)
vask_tests(contractors_nip DATABASE SOURCES nipweryfikacja_test.cpp
           DEPS vask_contractors_nip vask_contractors_nipsim)
