zeb_program(zebdump ${CMAKE_CURRENT_LIST_DIR}/zebdump_main.cpp DEPS platform_recordmgr)
