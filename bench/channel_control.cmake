# The channel control's geometry: what a full refresh (change code 255) recomputes.
tavro_bench(channel_control LIBS tavro_pageobjects)
