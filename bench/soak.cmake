# A simulated twelve-hour shift through the simulator, with resident memory at
# its start and end.
tavro_bench(soak LIBS tavro_simulator)
if(TARGET bench_soak)
  target_sources(bench_soak PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/manual_scheduler.cpp)
endif()
