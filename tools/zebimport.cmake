zeb_program(zebimport ${CMAKE_CURRENT_LIST_DIR}/zebimport_main.cpp DEPS market_comps platform_console)
