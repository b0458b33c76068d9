// The maker's developer page in the store, opened by every more-apps button
// (navigation::openStorePage, behind the grown-ups' gate).
#pragma once

#include <string>

/// Default address; `--store-url` replaces it for a run.
constexpr const char* kDeveloperPageUrl = "https://play.google.com/store/apps/dev?id=brindlecove";

const std::string& storeUrl();
void setStoreUrl(std::string url);
