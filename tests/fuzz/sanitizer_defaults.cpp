// AddressSanitizer defaults of every fuzz target (ASAN_OPTIONS still overrides
// them). Freed memory waits in a quarantine so that a use after free is caught;
// its default of 256 MB, filled by the many small allocations of millions of
// inputs, was most of a target's growing memory, and every leak check walks
// the allocator's chunks, quarantined ones among them. 8 MB still holds what
// one input frees many times over.

extern "C" const char* __asan_default_options() {
    return "quarantine_size_mb=8";
}
