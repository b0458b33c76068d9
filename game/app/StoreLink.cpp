// The store address, the default or the one --store-url gave.
#include "app/StoreLink.h"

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
