# One transmit through the simulator to the status answer and the refresh of 128 channel controls.
tavro_bench(channel_view LIBS tavro_pageobjects_ui tavro_simulator)
