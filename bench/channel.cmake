# Channel commands out and channel status messages in.
tavro_bench(channel LIBS tavro_console)
