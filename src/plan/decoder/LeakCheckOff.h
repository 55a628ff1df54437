#pragma once

// Included once by each helper program's main. A helper ends as soon as it has answered,
// and the leak check at its end could not read the files it needs once the helper is shut off
// from them.
#if defined(__SANITIZE_ADDRESS__)
#define ZENOV2_LEAK_CHECK_OFF 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZENOV2_LEAK_CHECK_OFF 1
#endif
#endif

#ifdef ZENOV2_LEAK_CHECK_OFF
extern "C" const char* __lsan_default_options() {
    return "detect_leaks=0";
}
#endif
