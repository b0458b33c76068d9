/*
 * Keeps one address for the whole process, which setStoreUrl replaces and openStorePage hands to
 * the gate.
 */
#include "app/StoreLink.h"

#include "shared/ParentalGate.h"

namespace {
std::string& url() {
    static std::string u = kDeveloperPageUrl;
    return u;
}
}  // namespace

const std::string& storeUrl() {
    return url();
}
void setStoreUrl(std::string u) {
    url() = std::move(u);
}
void openStorePage() {
    ParentalGate::openUrl(storeUrl());
}
