# LoadConfiguration of the shipped "all-resources.dmo" into the assembled
# program with the real views, offscreen.
tavro_bench(config_load LIBS tavro_app)
if(TARGET bench_config_load)
  target_compile_definitions(bench_config_load PRIVATE TAVRO_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endif()
