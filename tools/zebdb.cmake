zeb_program(zebdb ${CMAKE_CURRENT_LIST_DIR}/zebdb_main.cpp DEPS platform_recordmgr)
