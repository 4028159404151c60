vask_tests(contractors_groups DATABASE GUI SOURCES grupykontrah_test.cpp DEPS vask_contractors_groups_ui Qt6::Test)
