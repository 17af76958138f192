# Read by ctest after the discovered tests (tests/CMakeLists.txt): the paced replays are both
# replay and slow.
if(boltfall_paced_test_names)
  set_tests_properties(${boltfall_paced_test_names} PROPERTIES LABELS "replay;slow")
endif()
