zeb_program(zebkeys ${CMAKE_CURRENT_LIST_DIR}/zebkeys_main.cpp DEPS kit_screen platform_console)
