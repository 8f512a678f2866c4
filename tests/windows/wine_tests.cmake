# Registers the Windows host's tests: each runs one mode of the cross-built driver under wine. A setup fixture
# starts the shared display and prefix once; a cleanup fixture stops them.
set(session ${CMAKE_CURRENT_LIST_DIR}/wine_session.sh)
set(state ${CMAKE_CURRENT_BINARY_DIR}/wine)

add_test(NAME windows.session.start COMMAND ${session} start ${state})
add_test(NAME windows.session.stop COMMAND ${session} stop ${state})
set_tests_properties(windows.session.start PROPERTIES FIXTURES_SETUP windows_session TIMEOUT 180 LABELS windows)
set_tests_properties(windows.session.stop PROPERTIES FIXTURES_CLEANUP windows_session TIMEOUT 60 LABELS windows)

foreach(mode text window theme entry unstarted process resources)
    add_test(NAME windows.${mode}
        COMMAND ${session} run ${state} ${VANTREL_WINDOWS_BUNDLE}/vantrel_host_tests.exe ${mode})
    set_tests_properties(windows.${mode} PROPERTIES
        FIXTURES_REQUIRED windows_session
        TIMEOUT 120
        LABELS windows)
endforeach()
