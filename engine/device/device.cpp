/*
 * Fills a UUID template with random hex digits, and stores such an id in the settings the first
 * time one is asked for.
 */
#include "engine/device/device.h"

#include <random>

namespace engine {

std::string MakeUuidV4() {
    std::random_device entropy;
    std::uniform_int_distribution<int> nibble(0, 15);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id = "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx";
    for (char& c : id) {
        if (c == 'x') {
            c = kHex[nibble(entropy)];
        } else if (c == 'y') {
            // The remainder 0..3 picks 8, 9, a or b with equal chance; the template's 4 and dashes
            // match neither branch and stay.
            c = kHex[8 + nibble(entropy) % 4];  // variant 10xx
        }
    }
    return id;
}

std::string StoredAdvertisingId(Settings& settings) {
    std::string id = settings.GetString(kAdvertisingIdKey);
    if (id.empty()) {
        id = MakeUuidV4();
        settings.SetString(kAdvertisingIdKey, id);
    }
    return id;
}

}  // namespace engine
